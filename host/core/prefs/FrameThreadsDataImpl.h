/*
 * Holds the three values that a caller sets together and the command later reads back: database,
 * document and shown flag.
 */
#pragma once
#include "CPMUnknown.h"
#include "IFrameThreadsData.h"

namespace Host
{
// kFrameThreadsDataImpl: the set-frame-threads-shown command's data.
class FrameThreadsDataImpl final : public CPMUnknown<IFrameThreadsData>
{
public:
    explicit FrameThreadsDataImpl(IPMUnknown* boss) : CPMUnknown<IFrameThreadsData>(boss) {}

    void Set(IDataBase* database, UID document, bool16 shown) override
    {
        // The database is kept as a bare pointer with no reference taken, so it has to live until
        // the command has used it.
        fDataBase = database;
        fDocument = document;
        fShown = shown ? kTrue : kFalse;
    }
    IDataBase* GetDataBase() const override { return fDataBase; }
    UID GetDocument() const override { return fDocument; }
    bool16 GetShown() const override { return fShown; }

private:
    IDataBase* fDataBase = nullptr;
    UID fDocument;
    bool16 fShown = kFalse;
};
} // namespace Host
