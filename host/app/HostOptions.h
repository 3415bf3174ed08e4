#pragma once
#include <string>

// What the command line asks of the headless host.
struct HostOptions
{
    std::string pluginsFolder;
    std::string workspaceFile; // empty: a fresh session workspace that is not saved
    std::string scenarioFile;  // empty: the interactive prompt
    bool drivenClock = false;
    int featureSet = -1; // -1: the host's default locale
    int uiLanguage = -1;
    bool showHelp = false;
};

// False with the reason when the arguments are not understood.
bool ParseHostOptions(int argc, char** argv, HostOptions& options, std::string& problem);
const char* HostUsage();
