#pragma once

namespace Rilo
{
// Common root of the call classes and of the transport's callback classes.
class RPC
{
};
} // namespace Rilo
