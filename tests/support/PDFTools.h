#pragma once
#include <cstdio>
#include <string>

#include <unistd.h>

// What a PDF tool of poppler-utils (pdfinfo, pdftotext) prints for a PDF file (pdftotext:
// the text); empty when the tool is not installed.
inline std::string PDFToolOutput(const std::string& tool, const std::string& pdf)
{
    const std::string program = "/usr/bin/" + tool;
    if (::access(program.c_str(), X_OK) != 0)
        return std::string();
    const std::string command =
        program + " '" + pdf + "' " + (tool == "pdftotext" ? "- " : "") + "2>/dev/null";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    if (pipe)
        ::pclose(pipe);
    return output;
}
