/*
 * Constructs the schema iterators, which store an implementation ID, a stream and, for reading, a
 * version.
 */
#include "CContentIteratorRegister.h"

#include <new>

SchemaBasedReadIterator::SchemaBasedReadIterator(ImplementationID implementation, int32 version,
                                                 IPMStream* stream)
    : fImplementation(implementation), fVersion(version), fStream(stream)
{
}

SchemaBasedWriteIterator::SchemaBasedWriteIterator(IPMStream* stream, ImplementationID implementation)
    : fImplementation(implementation), fStream(stream)
{
}

IContentIterator* CContentIteratorRegister::NewSchemaReadIterator(ImplementationID implementation,
                                                                  int32 version, IPMStream* stream)
{
    // On failed allocation nothrow gives null instead of an exception, so callers must test the
    // result.
    return new (std::nothrow) SchemaBasedReadIterator(implementation, version, stream);
}
