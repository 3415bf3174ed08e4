#pragma once
#include <string>
#include <string_view>

#include "foundation/CountedBlock.h"

// Counted blocks made from texts and read back as texts, for tests of calls that take blocks or
// hand them over.

// An owned copy of the text; null when memory is short.
inline CountedBlockPtr BlockOfText(std::string_view text)
{
    return CountedBlockPtr(NewCountedBlock(text.size(), text.data()));
}

// The bytes in use, or "(null)" for no block.
inline std::string TextOfBlock(const CountedBlock* block)
{
    return block ? std::string(block->Chars(), block->length) : "(null)";
}

inline std::string TextOfBlock(const CountedBlockPtr& block)
{
    return TextOfBlock(block.get());
}
