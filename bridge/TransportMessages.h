#pragma once

// The texts of the errors the transport itself reports.
namespace RiloInternal
{
constexpr const char* kBackEndStartMessage = "can't start Ostrel, please contact Support";
constexpr const char* kPacketGenerationMessage =
    "RPC packet generation failed because there's not enough memory";
constexpr const char* kRequestFailedMessage = "request failed";
constexpr const char* kReplyNotTextMessage = "request failed: the back end's reply is not a string";
constexpr const char* kNoWorkerThreadMessage = "request failed: no worker thread could be started";
} // namespace RiloInternal
