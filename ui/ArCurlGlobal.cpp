/*
 * The done flag turns true only when curl_global_init succeeds, so a failed attempt leaves it
 * false, the next caller tries again, and the destructor at exit skips the cleanup.
 */
#include "ui/ArCurlGlobal.h"

#include <mutex>

#include <curl/curl.h>

#include "IDThreading.h"

namespace
{
IDThreading::spin_mutex gCurlInitLock;
bool gCurlInitDone = false;

// At library exit: the cleanup pairs with the one initialisation.
struct CurlGlobalCleanup
{
    ~CurlGlobalCleanup()
    {
        if (gCurlInitDone)
            curl_global_cleanup();
    }
} gCurlGlobalCleanup;
} // namespace

bool ArEnsureCurlGlobalInit()
{
    std::lock_guard<IDThreading::spin_mutex> lock(gCurlInitLock);
    if (!gCurlInitDone)
        gCurlInitDone = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return gCurlInitDone;
}
