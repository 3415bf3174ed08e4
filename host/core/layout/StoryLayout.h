#pragma once
#include <string>
#include <vector>

#include "IStoryContent.h"

// How this host sets a story's text into its frames: every frame is one column of a US Letter
// page with half-inch margins, set in one font at one size; lines break at spaces (a word
// longer than a line is cut); a table sets one line per row, its cells separated by " | ".
namespace Host
{
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kPageMargin = 36;
constexpr double kTextSize = 11;
constexpr double kLineHeight = 14;
constexpr size_t kCharactersPerLine = 80;
constexpr size_t kLinesPerFrame = 51;

// The story's lines in order, as UTF-8; an empty paragraph is one empty line.
std::vector<std::string> LayOutLines(const std::vector<StoryParagraph>& paragraphs);
// The frames a text of that many lines fills; at least one.
size_t FramesNeeded(size_t lineCount);
// The lines that the n-th frame of the thread shows (from 0); the last frame takes the rest.
std::vector<std::string> LinesOfFrame(const std::vector<std::string>& lines, size_t frame, size_t frameCount);
} // namespace Host
