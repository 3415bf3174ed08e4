#pragma once

class IDataBase;

// The processor of the current session, reached without holding it; nothing happens when the
// session has none.
void CancelStateUpdatesForDatabase(IDataBase* database);
void ClearStateUpdateBackOff();
