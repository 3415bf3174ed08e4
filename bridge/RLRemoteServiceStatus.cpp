#include "bridge/RLRemoteServiceStatus.h"

RLRemoteServiceStatus::~RLRemoteServiceStatus() = default;
