/*
 * Implements small value holders that command bosses use to carry parameters. Each class keeps one
 * value in memory, starts out empty or zero and hands back what was last set. None of them calls
 * PreDirty, so setting a value leaves no undo record.
 */
#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "IBoolData.h"
#include "IInt16ListData.h"
#include "IIntData.h"
#include "IPointerData.h"
#include "IUIDData.h"
#include "IWideStringData.h"

// The host's generic data of command bosses: plain values, not persistent.
namespace Host
{
class IntDataImpl final : public CPMUnknown<IIntData>
{
public:
    explicit IntDataImpl(IPMUnknown* boss) : CPMUnknown<IIntData>(boss) {}
    void Set(int32 value) override { fValue = value; }
    int32 Get() const override { return fValue; }

private:
    int32 fValue = 0;
};

// Keeps the address and length without copying the bytes. The caller must keep the memory alive
// for as long as Get may be used.
class PointerDataImpl final : public CPMUnknown<IPointerData>
{
public:
    explicit PointerDataImpl(IPMUnknown* boss) : CPMUnknown<IPointerData>(boss) {}
    void Set(const void* bytes, size_t length) override
    {
        fBytes = bytes;
        fLength = length;
    }
    const void* Get() const override { return fBytes; }
    size_t GetLength() const override { return fLength; }

private:
    const void* fBytes = nullptr;
    size_t fLength = 0;
};

class BoolDataImpl final : public CPMUnknown<IBoolData>
{
public:
    explicit BoolDataImpl(IPMUnknown* boss) : CPMUnknown<IBoolData>(boss) {}
    // Any nonzero value is stored as kTrue, so 2 reads back as kTrue and comparisons with kTrue
    // hold.
    void Set(bool16 value) override { fValue = value ? kTrue : kFalse; }
    bool16 Get() const override { return fValue; }

private:
    bool16 fValue = kFalse;
};

class UIDDataImpl final : public CPMUnknown<IUIDData>
{
public:
    explicit UIDDataImpl(IPMUnknown* boss) : CPMUnknown<IUIDData>(boss) {}
    // Both overloads fill the same reference, so the later call wins whichever form it uses.
    void Set(IDataBase* database, UID uid) override { fRef = UIDRef(database, uid); }
    void Set(const UIDRef& ref) override { fRef = ref; }
    IDataBase* GetItemDataBase() const override { return fRef.GetDataBase(); }
    UID GetItem() const override { return fRef.GetUID(); }
    UIDRef GetRef() const override { return fRef; }
    UIDRef GetItemRef() const override { return fRef; }

private:
    UIDRef fRef;
};

class Int16ListDataImpl final : public CPMUnknown<IInt16ListData>
{
public:
    explicit Int16ListDataImpl(IPMUnknown* boss) : CPMUnknown<IInt16ListData>(boss) {}
    void Set(const std::vector<int16>& values) override { fValues = values; }
    // Returns a reference to the stored list, whose contents change with the next Set; copy it to
    // keep the old values.
    const std::vector<int16>& Get() const override { return fValues; }

private:
    std::vector<int16> fValues;
};

class WideStringDataImpl final : public CPMUnknown<IWideStringData>
{
public:
    explicit WideStringDataImpl(IPMUnknown* boss) : CPMUnknown<IWideStringData>(boss) {}
    void Set(const WideString& text) override { fText = text; }
    // The reference stays tied to this object and shows the new text after another Set.
    const WideString& Get() const override { return fText; }

private:
    WideString fText;
};
} // namespace Host
