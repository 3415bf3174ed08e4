#pragma once

// The handle of an asynchronous remote-service call, as a remote service hands it out.
class RLRemoteServiceAsyncToken
{
public:
    virtual ~RLRemoteServiceAsyncToken() = default;
    virtual void Cancel() = 0;
    virtual bool IsDone() = 0;
};
