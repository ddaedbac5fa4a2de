#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "story_facts.h"

namespace vorn2::studio {

// A story map in Graphviz's language: a box for each chapter, in it a box
// for each person with its etats (the flags each requires and sets), an arrow
// for each choice's outcome (its text, the flags it requires and sets) to the
// etat it leads to or to the chapter's end, and from the chapter's start
// (the meeting) to the persons' first etats. What the search never reached
// is drawn dashed and red, etats shown only blocked in orange; a chapter that
// must end and cannot has its end in red with the reason. `must_end` says
// which chapters a next one follows.
std::string story_map_dot(const std::map<int, ChapterStudy>& chapters, const std::map<int, bool>& must_end);

// Lays out `dot` with Graphviz's dot program into `file`: SVG, or the graph
// itself for a file ending in ".dot". Throws std::runtime_error when dot is
// not there (naming the package) or fails.
void write_story_map(const std::string& dot, const std::filesystem::path& file);

}  // namespace vorn2::studio
