#pragma once

// libcurl's global initialisation, done once for the process under a spin lock; its cleanup
// runs once at process exit when it was done. False when the initialisation failed (it is
// tried again by the next call).
bool ArEnsureCurlGlobalInit();
