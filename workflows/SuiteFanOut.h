#pragma once
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IIntegratorSuite.h"

// How the selection suite's abstract part combines its concrete parts. Every walk goes from the
// last part in the collection to the first and asks each the same thing.

// Queries: true until a part says false (the walk stops there); true with no part.
template <class Interface, class Query> bool16 AllSuitesAgree(const SuiteCollection& parts, Query query)
{
    bool16 result = kTrue;
    for (int32 i = parts.Length() - 1; i >= 0 && result; --i)
        result = query(parts.At<Interface>(i)) ? kTrue : kFalse;
    return result;
}

// Queries that propose something: false until a part says true (the walk stops there); false
// with no part.
template <class Interface, class Query> bool16 AnySuiteAgrees(const SuiteCollection& parts, Query query)
{
    bool16 result = kFalse;
    for (int32 i = parts.Length() - 1; i >= 0 && !result; --i)
        result = query(parts.At<Interface>(i)) ? kTrue : kFalse;
    return result;
}

// Model changes: with parts, one command sequence around the walk, which stops at the first
// non-zero code; each code is the global error (without message) as soon as it comes, so the
// returned code and the global error agree. A code that is pending already is not set again,
// so that the message the part gave with it stays for the user. With no part, 0 and nothing
// opened.
template <class Interface, class Operation> ErrorCode ProcessAllSuites(const SuiteCollection& parts, Operation operation)
{
    if (parts.Length() == 0)
        return kSuccess;
    CmdUtils::SequenceContext sequence;
    ErrorCode result = kSuccess;
    for (int32 i = parts.Length() - 1; i >= 0 && result == kSuccess; --i)
    {
        result = operation(parts.At<Interface>(i));
        if (ErrorUtils::PMGetGlobalErrorCode() != result)
            ErrorUtils::PMSetGlobalErrorCode(result);
    }
    return result;
}

// Like ProcessAllSuites without a sequence; the final code (0 too) is set once as the global
// error.
template <class Interface, class Operation> ErrorCode ProcessEachSuiteOnce(const SuiteCollection& parts, Operation operation)
{
    ErrorCode result = kSuccess;
    for (int32 i = parts.Length() - 1; i >= 0 && result == kSuccess; --i)
        result = operation(parts.At<Interface>(i));
    ErrorUtils::PMSetGlobalErrorCode(result);
    return result;
}

// Asks only when the selection has exactly one part; false otherwise.
template <class Interface, class Query> bool16 OnlySuiteAgrees(const SuiteCollection& parts, Query query)
{
    return parts.Length() == 1 && query(parts.At<Interface>(0)) ? kTrue : kFalse;
}
