#pragma once
#include "CPMUnknown.h"
#include "IStringData.h"

class IPMStream;

namespace Host
{
class StringDataImpl : public CPMUnknown<IStringData>
{
public:
    explicit StringDataImpl(IPMUnknown* boss) : CPMUnknown<IStringData>(boss) {}

    void Set(const PMString& text) override { fText = text; }
    const PMString& Get() const override { return fText; }

protected:
    PMString fText;
};

// The persistent variant: marks its object changed before each change and stores the text.
class PersistStringDataImpl final : public StringDataImpl
{
public:
    explicit PersistStringDataImpl(IPMUnknown* boss) : StringDataImpl(boss) {}

    void Set(const PMString& text) override;
    void ReadWrite(IPMStream* stream, ImplementationID id);
};
} // namespace Host
