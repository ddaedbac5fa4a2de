/*
 * Turns the studies of the chapters into one graph in Graphviz's language, then saves that text or
 * has dot draw it. One MapWriter for each chapter appends boxes and arrows to a string, and arrows
 * find their boxes only by the names that node and end_node build. The links between chapters come
 * last and rely on the same names. Marks for unreached parts come from the search's coverage, the
 * reason for a missing end from why_chapter_cannot_end.
 */
#include "story_map.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "platform/new_file.h"
#include "why_no_end.h"

extern char** environ;

namespace vorn2::studio {

namespace {

namespace fs = std::filesystem;

// These lists follow a box's other attributes, and in Graphviz the later of two equal attributes
// wins: this `style` replaces the box's rounded, filled one, while BLOCKED_ONLY changes only
// colours.
constexpr const char* UNREACHED = "color=\"#c00000\", fontcolor=\"#c00000\", style=dashed";
constexpr const char* BLOCKED_ONLY = "color=\"#d07000\", fontcolor=\"#d07000\"";

// Callers put real newlines in labels and escape nothing themselves; a newline becomes backslash
// and n, which dot shows as a line break. Escaping quotes and backslashes keeps a name from ending
// the string early.
std::string dot_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return out + "\"";
}

// Keeps a reference to the study, which must outlive the writer. Call chapter() once on each
// writer, since `out_` is never emptied.
class MapWriter {
 public:
  explicit MapWriter(const ChapterStudy& s, bool must_end) : s_(s), t_{s.tables->data()}, must_end_(must_end) {}

  std::string chapter() {
    const int d = s_.chapter;
    const std::string c = "c" + std::to_string(d);
    out_ += "  subgraph cluster_" + c + " {\n    label=" + dot_string("Chapter " + std::to_string(d)) +
            "; fontsize=14; style=rounded;\n";
    out_ += "    " + c + "_start [label=" + dot_string("start of chapter " + std::to_string(d)) + ", shape=circle];\n";
    // The persons' boxes come before the arrows, so that an etat is declared inside its person's
    // box before an arrow names it.
    for (int p = 1; p <= s_.needs.persons; ++p) person(p);
    end();
    meetings();
    for (int e = 0; e < s_.needs.etats; ++e) choices(e);
    out_ += "  }\n";
    return out_;
  }

 private:
  std::string node(int etat) const { return "c" + std::to_string(s_.chapter) + "_e" + std::to_string(etat); }
  std::string end_node() const { return "c" + std::to_string(s_.chapter) + "_end"; }
  // A search stopped at its bound proves nothing about what it did not see, so etats, outcomes and
  // the end get no warning marks while this holds.
  bool cut() const { return s_.search->cut; }

  // The leading newline lets callers join the parts without testing for empty ones: two flags give
  // a new line "sets: a, b", none gives nothing.
  std::string flags(const std::string& what, const std::vector<int>& list) const {
    std::string text;
    for (const int f : list) text += (text.empty() ? "" : ", ") + s_.game->flag(f);
    return text.empty() ? "" : "\n" + what + ": " + text;
  }

  // A byte below FLAG_CLEAR_BASE sets that flag and one from there up clears the flag it exceeds
  // the base by, so FLAG_CLEAR_BASE + 7 clears flag 7.
  std::string effects(auto effect_at, int count) const {
    std::vector<int> sets;
    std::vector<int> clears;
    for (int k = 0; k < count; ++k) {
      const int v = effect_at(k);
      if (v != 0) (v < FLAG_CLEAR_BASE ? sets : clears).push_back(v < FLAG_CLEAR_BASE ? v : v - FLAG_CLEAR_BASE);
    }
    return flags("sets", sets) + flags("clears", clears);
  }

  void person(int p) {
    // Graphviz draws a subgraph as a box only if its name begins with "cluster". node(0) serves
    // just to carry the chapter's number, keeping the names distinct across chapters.
    out_ += "    subgraph cluster_" + node(0) + "_p" + std::to_string(p) +
            " {\n      label=" + dot_string("person " + s_.names->person(p)) +
            "; style=\"rounded,filled\"; fillcolor=\"#f4f4ff\";\n";
    for (int e = 0; e < s_.needs.etats; ++e) {
      if (etat_owner(s_.needs, e).person != p) continue;
      const EtatRecord r = t_.etat(e);
      std::vector<int> required;
      for (int k = 0; k < ETAT_REQUIRED_FLAGS; ++k) {
        if (r.required_flag(k) != 0) required.push_back(r.required_flag(k));
      }
      const auto at = static_cast<std::size_t>(e);
      const Coverage& seen = s_.search->seen;
      std::string label = s_.names->etat(e) + flags("requires", required) +
                          effects([&](int k) { return r.entry_effect(k); }, ETAT_ENTRY_EFFECTS);
      std::string style;
      // An etat seen open at least once is drawn plainly, even if it was also seen blocked.
      if (!cut() && !seen.open[at] && !seen.blocked[at]) {
        label += "\n(never shown)";
        style = std::string(", ") + UNREACHED;
      } else if (!cut() && !seen.open[at]) {
        label += "\n(shown only blocked)";
        style = std::string(", ") + BLOCKED_ONLY;
      }
      out_ += "      " + node(e) + " [label=" + dot_string(label) +
              ", shape=box, style=\"rounded,filled\", fillcolor=white" + style + "];\n";
    }
    out_ += "    }\n";
  }

  void end() {
    std::string label = "end of chapter " + std::to_string(s_.chapter);
    std::string style = ", shape=doubleoctagon";
    // The reasons are asked for only when a complete search found no end.
    if (must_end_ && !s_.search->can_end && !cut()) {
      for (const Explanation& e : why_chapter_cannot_end(s_)) label += "\n\ncannot end: " + wrapped(e.why);
      style = ", shape=box, style=\"rounded,bold\", color=\"#c00000\", fontcolor=\"#c00000\", penwidth=2";
    } else if (!must_end_) {
      label += "\n(the game's last chapter for now)";
    }
    out_ += "    " + end_node() + " [label=" + dot_string(label) + style + "];\n";
  }

  // Long reasons broken into lines of about 50 characters.
  static std::string wrapped(const std::string& text) {
    std::string out;
    std::size_t line = 0;
    for (const char c : text) {
      // Breaks at the first space after more than 50 characters, so words stay whole and a line
      // can run longer.
      if (c == ' ' && line > 50) {
        out += '\n';
        line = 0;
        continue;
      }
      out += c;
      ++line;
    }
    return out;
  }

  void meetings() {
    const ZoneRecord meet = t_.zone(ZONE_MEET);
    // This depends on the zone's area alone, so the arrows can be marked unreached even when the
    // search was cut.
    const bool reachable = zone_reachable(*s_.tables, ZONE_MEET);
    for (int k = 0; k < ZONE_VALUES; ++k) {
      const int p = meet.value(k);
      // A value that names no person of the chapter, 0 included, gets no arrow; the last test
      // keeps the index inside `first`.
      if (p < 1 || p > s_.needs.persons || static_cast<std::size_t>(p - 1) >= s_.needs.first.size()) continue;
      out_ += "    c" + std::to_string(s_.chapter) + "_start -> " +
              node(s_.needs.first[static_cast<std::size_t>(p - 1)]) + " [label=\"meet\"" +
              (reachable ? "" : std::string(", ") + UNREACHED) + "];\n";
    }
  }

  void choices(int e) {
    for (int c = 0; c < ETAT_CHOICES; ++c) {
      if (!choice_exists(*s_.tables, e, c)) continue;
      for (const bool met : {true, false}) outcome(e, c, met);
    }
  }

  void outcome(int e, int c, bool met) {
    const EtatRecord r = t_.etat(e);
    std::vector<int> required;
    for (int k = 0; k < CHOICE_CONDITIONS; ++k) {
      if (r.choice_condition(c, k) != 0) required.push_back(r.choice_condition(c, k));
    }
    if (!met && required.empty()) return;  // the otherwise outcome never applies
    std::string label = r.choice_text(c) != 0 ? s_.names->text(r.choice_text(c)) : "(at once)";
    if (!met) label += " (otherwise)";
    label += flags("requires", required) + effects([&](int k) { return r.choice_effect(c, k); }, CHOICE_EFFECTS);
    const auto at = static_cast<std::size_t>(e * ETAT_CHOICES + c);
    const bool taken = met ? s_.search->seen.taken_met[at] : s_.search->seen.taken_unmet[at];
    const std::string style = cut() || taken ? "" : std::string(", ") + UNREACHED;
    // One outcome can move several persons, so each valid pair gets its own arrow with the same
    // label.
    for (int k = 0; k < CHOICE_OUTCOME_PAIRS; ++k) {
      const int p = r.outcome_person(met, c, k);
      const int step = r.outcome_step(met, c, k);
      if (p < 1 || p > s_.needs.persons || static_cast<std::size_t>(p - 1) >= s_.needs.first.size()) continue;
      std::string target;
      if (step == STEP_CHAPTER_END) {
        target = end_node();
      } else if (step == 0) {
        // Several arrows may declare this node again; the equal name makes them share one for each
        // person.
        target = "c" + std::to_string(s_.chapter) + "_silent_" + std::to_string(p);
        out_ += "    " + target + " [label=" + dot_string(s_.names->person(p) + " is silent") +
                ", shape=plaintext, fontcolor=\"#606060\"];\n";
      } else {
        // Step 1 is the person's first etat: with first etat 4, step 3 leads to etat 6.
        target = node(s_.needs.first[static_cast<std::size_t>(p - 1)] + step - 1);
      }
      out_ += "    " + node(e) + " -> " + target + " [label=" + dot_string(label) + style + "];\n";
    }
  }

  const ChapterStudy& s_;
  const StoryTables t_;
  bool must_end_;
  std::string out_;
};

// Runs `arguments` (a program found on PATH and its arguments) and waits for
// it; its exit status, or -1 with errno when it could not be started.
int run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers lead into `arguments`, which stays alive until the program has ended.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    // posix_spawnp returns its error instead of setting errno, where the caller looks for it.
    errno = failed;
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Death by a signal becomes 128 plus its number, as shells report it: signal 9 gives 137,
  // distinct from -1 for a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// `must_end` needs an entry for every chapter in `chapters`, since at() throws when one is absent.
std::string story_map_dot(const std::map<int, ChapterStudy>& chapters, const std::map<int, bool>& must_end) {
  std::string out =
      "digraph story {\n  rankdir=LR; compound=true; fontname=\"sans-serif\";\n"
      "  node [fontname=\"sans-serif\", fontsize=10]; edge [fontname=\"sans-serif\", fontsize=9];\n";
  for (const auto& [d, study] : chapters) out += MapWriter(study, must_end.at(d)).chapter();
  // The chapters in their order, each end leading to the next start (unseen
  // where the chapter cannot end).
  for (const auto& [d, study] : chapters) {
    if (!chapters.contains(d + 1)) continue;
    // An invisible edge still takes part in the layout, so the next chapter keeps its place to the
    // right.
    out += "  c" + std::to_string(d) + "_end -> c" + std::to_string(d + 1) + "_start" +
           (study.search->can_end ? "" : " [style=invis]") + ";\n";
  }
  return out + "}\n";
}

void write_story_map(const std::string& dot, const fs::path& file) {
  std::string error;
  if (file.extension() == ".dot") {
    if (!write_file_safely(file, dot, &error)) throw std::runtime_error("cannot write " + file.string() + ": " + error);
    return;
  }
  // dot lays the map out in a folder of our own; the map then replaces FILE
  // as every file the tools write does.
  std::string folder = (fs::temp_directory_path() / "vorn2-map-XXXXXX").string();
  // mkdtemp writes the real name over the X's in `folder`, so the paths must be built after it.
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for the story map's graph");
  // Removes the folder on every way out, the throws below included; the error_code form keeps the
  // destructor from throwing.
  struct Gone {
    fs::path folder;
    ~Gone() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } gone{folder};
  const fs::path graph = gone.folder / "map.dot";
  const fs::path svg = gone.folder / "map.svg";
  // -2 marks a graph that could not be written, apart from run's -1 for a program that could not
  // be started.
  const int status =
      write_file_safely(graph, dot, &error) ? run({"dot", "-Tsvg", "-o", svg.string(), graph.string()}) : -2;
  // Saved at once, before later calls can change errno; it has meaning only when status is -1.
  const int spawn_error = errno;
  if (status == -2) throw std::runtime_error("cannot write the story map's graph: " + error);
  if (status == -1 && spawn_error == ENOENT) {
    throw std::runtime_error(
        "check --map needs the dot program of Graphviz to lay out the map, and it is not on PATH (on Debian: apt "
        "install graphviz); --map FILE.dot writes the graph itself");
  }
  if (status != 0) throw std::runtime_error("dot could not write the story map " + file.string());
  std::ifstream in(svg, std::ios::binary);
  const std::string map{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // `in` fails here when the SVG could not be opened; `error` is then empty and the message goes
  // without a reason.
  if (!in || !write_file_safely(file, map, &error)) {
    throw std::runtime_error("cannot write " + file.string() + (error.empty() ? "" : ": " + error));
  }
}

}  // namespace vorn2::studio
