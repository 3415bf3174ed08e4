#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// Runs scenario commands against the running host, printing what they do.
class ScenarioRunner
{
public:
    explicit ScenarioRunner(std::ostream& out) : fOut(out) {}

    // False when the command failed (the reason is printed). Sets Finished() on "quit".
    bool Run(const std::string& line);
    bool Finished() const { return fFinished; }
    int Failures() const { return fFailures; }

    // The words of a line; "..." quotes one with blanks. False when a quote is not closed.
    static bool Split(const std::string& line, std::vector<std::string>& words);

private:
    bool Fail(const std::string& reason);
    bool Print(const std::string& what);
    void PrintPlugIns();
    void PrintRegistrations();
    void PrintClasses();
    void PrintServices();
    void PrintDocuments();
    void PrintWorkspace();
    void PrintIdle();

    std::ostream& fOut;
    bool fFinished = false;
    int fFailures = 0;
};
