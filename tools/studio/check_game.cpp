/*
 * Checks a whole game, given as data files or as sources, and returns findings, warnings, notes
 * and, on request, a map and walkthroughs. Sources are first built into a temporary folder, then
 * one GameCheck works on the data files. Its passes share members and must keep their order: files
 * are loaded chapter by chapter into one engine session, the search runs over the story tables
 * kept from that, and warnings, map and walkthroughs draw on what the search stored. Missing files
 * or sources that do not build end the check early.
 */
#include "check_game.h"

#include <stdlib.h>

#include <algorithm>
#include <map>
#include <set>

#include "authoring/author_error.h"
#include "authoring/colour_tables.h"
#include "authoring/engine_session.h"
#include "authoring/game_builder.h"
#include "authoring/story_compiler.h"
#include "check_names.h"
#include "check_pictures.h"
#include "check_story.h"
#include "check_texts.h"
#include "core/zone_roles.h"
#include "display/screen.h"
#include "extract_story.h"
#include "extract_texts.h"
#include "files/data_files.h"
#include "findings.h"
#include "game_folder.h"
#include "generated_names.h"
#include "music/music_player.h"
#include "picture/pictures.h"
#include "platform/dos_names.h"
#include "story_facts.h"
#include "story_map.h"
#include "story_search.h"
#include "story_warnings.h"
#include "text/messages.h"
#include "text/story_data.h"
#include "walkthrough.h"
#include "why_no_end.h"

namespace vorn2::studio {

namespace {

namespace fs = std::filesystem;
using authoring::Bytes;

constexpr auto HEADER_BYTES = std::size_t{DATA_FILE_HEADER_BYTES};
constexpr std::uint8_t LOOP_CODE = 0xFF;
constexpr std::uint8_t NOTE_CODE = 0xC0;
constexpr std::uint8_t FIRST_OUTSIDE_OCTAVE = 0x89;
constexpr std::uint8_t LAST_OCTAVE_CODE = 0x9F;
constexpr int COLOUR_FILE_BYTES = 64;
constexpr int TANDY_COLOURS = 16;

// Zero for a file shorter than its header, where a plain unsigned subtraction would wrap round to
// a huge size.
std::size_t content_size(const Bytes& file) { return file.size() - std::min(file.size(), HEADER_BYTES); }

// The end codes in the texts of a text file.
int end_codes(const Bytes& file) {
  // Counting starts after the header, whose bytes may happen to equal the end code; the clamp
  // keeps the start inside a short file.
  return static_cast<int>(std::count(file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), HEADER_BYTES)),
                                     file.end(), CODE_END));
}

// Serves one run, since run() moves the result out. The studies hold pointers into tables_,
// searched_ and names_, so those entries must stay in place while studies_ is in use.
class GameCheck {
 public:
  // `sources`: the source folder the game was built from, when it was.
  GameCheck(const fs::path& game, GameNames names, const CheckOptions& options, std::optional<fs::path> sources = {})
      : game_(game), sources_(std::move(sources)), names_(std::move(names)), options_(options), session_(game) {}

  CheckResult run() {
    // Rising order matters: the first must be 0, search() needs the ends of chapter d - 1 before
    // it comes to d, and walkthrough() takes numbers up to the first gap.
    std::vector<int> chapters;
    for (const auto& [d, names] : names_.chapters) chapters.push_back(d);
    const bool starts = !chapters.empty() && chapters.front() == 0;
    if (!starts) findings_.add(std::string(STORY_DATA_FILE), "", "missing: a game starts with chapter 0");
    if (!starts || !all_files_there(chapters)) {
      result_.findings = std::move(findings_.lines);
      return std::move(result_);
    }
    common_texts();
    colours();
    title();
    // story() loads over the tables left by the chapter before, so the order of this loop decides
    // which old bytes a short file keeps.
    for (const int d : chapters) chapter(d);
    search(chapters);
    warnings(chapters);
    if (options_.map) {
      std::map<int, bool> must_end;
      // A chapter has to end when the game holds the one after it: with chapters 0, 1 and 3, that
      // is chapter 0 alone.
      for (const int d : chapters) must_end[d] = names_.chapters.contains(d + 1);
      result_.map = story_map_dot(studies_, must_end);
    }
    // walk_to() looks up the end that a road starts from and would throw where the chapter before
    // has none, so walkthroughs are made only without findings; warnings do not stop them.
    if (options_.walkthrough && findings_.lines.empty()) walkthrough(chapters);
    result_.findings = std::move(findings_.lines);
    result_.warnings = std::move(warnings_.lines);
    return std::move(result_);
  }

 private:
  // The bytes of a data file that the engine reads; a file that holds more is a finding.
  Bytes file(const std::string& name) {
    GameFile read = read_game_file(game_, name);
    // The set lets a file that is read twice be reported once, and story() asks it later whether
    // the story file was too long.
    if (read.oversized() && oversized_.insert(name).second) findings_.add(name, "", oversized_file(read));
    return std::move(read.bytes);
  }

  bool all_files_there(const std::vector<int>& chapters) {
    std::vector<std::string> needed{std::string(COMMON_TEXTS_FILE), std::string(TITLE_PICTURE_FILE)};
    for (char letter : authoring::ADAPTER_LETTERS) needed.push_back(colour_tables_file(letter));
    for (const int d : chapters) {
      for (const std::string_view name : CHAPTER_FILES) needed.push_back(with_digit(name, d));
    }
    bool all = true;
    for (const std::string& name : needed) {
      if (find_dos_file(game_, name)) continue;
      findings_.add(name, "", "missing: the engine would wait for this file's disk");
      all = false;
    }
    if (!all) result_.notes.push_back("the check stops at the missing files");
    return all;
  }

  void common_texts() {
    const Bytes raw = file(std::string(COMMON_TEXTS_FILE));
    const TextFileContents texts = read_common_texts(session_, raw);
    const int read = end_codes(raw);
    if (read < COMMON_MESSAGES) {
      findings_.add(names_.common_texts, "", std::to_string(read) + " texts; the engine shows 11");
    }
    check_messages(
        texts.messages, names_.common_texts,
        [](int n) { return authoring::COMMON_TEXT_NAMES[static_cast<std::size_t>(n)]; }, findings_);
  }

  void colours() {
    for (char letter : authoring::ADAPTER_LETTERS) {
      const Bytes raw = file(std::string(1, letter));
      const std::string name = names_.colour_file(letter);
      const std::string place = names_.colours.empty() ? "" : std::string(1, letter);
      if (raw.size() < COLOUR_FILE_BYTES) {
        findings_.add(name, place,
                      std::to_string(raw.size()) + " bytes; the engine reads 64, the rest of the tables stay 0");
      }
      // The Tandy shows the first colour of each pair as it is.
      for (std::size_t at = 0; letter == 'T' && at < std::min<std::size_t>(raw.size(), COLOUR_FILE_BYTES); at += 2) {
        if (raw[at] >= TANDY_COLOURS) {
          findings_.add(name,
                        place + (place.empty() ? "" : ", ") + "table" + std::to_string(at / 32) + "[" +
                            std::to_string(at % 32 / 2) + "]",
                        std::to_string(raw[at]) + " is no Tandy colour (0-15)");
        }
      }
    }
  }

  // Picture file `name` ("garde0.bin", or a chapter's file by its name for
  // chapter 0) loaded as the engine loads it; the size of its content.
  std::size_t load_pictures(const std::string& name, int chapter) {
    session_.engine.game.chapter = static_cast<std::int16_t>(chapter);
    // A shorter file would otherwise leave the tail of the one loaded before in the buffer, where
    // a frame could still seem to decode.
    std::fill(session_.picture_file_buffer.begin(), session_.picture_file_buffer.end(), 0);
    load_picture_file(session_.engine, name);
    return content_size(file(name == TITLE_PICTURE_FILE ? name : with_digit(name, chapter)));
  }

  void sized(const FrameCheck& c, int width, int height, bool exact, const std::string& file_name,
             const std::string& what) {
    if (!c.decodes) return;
    const bool fits = exact ? c.width == width && c.height == height : c.width <= width && c.height <= height;
    if (!fits) {
      findings_.add(file_name, what,
                    std::to_string(c.width) + " x " + std::to_string(c.height) + "; it must be " +
                        (exact ? "" : "at most ") + std::to_string(width) + " x " + std::to_string(height));
    }
  }

  void title() {
    const std::size_t size = load_pictures(std::string(TITLE_PICTURE_FILE), 0);
    const FrameCheck c = check_frame(session_, FRAME_INDEX_BYTES, size, names_.title, "title page", findings_);
    sized(c, SCREEN_WIDTH, SCREEN_HEIGHT, true, names_.title, "title page");
  }

  void presentation(int d, const ChapterNames& n) {
    const std::size_t size = load_pictures(std::string(PRESENTATION_FILE), d);
    const FrameCheck scene = check_frame(session_, FRAME_INDEX_BYTES, size, n.scene, "scene", findings_);
    sized(scene, SCREEN_WIDTH, SCENE_ROWS, true, n.scene, "scene");
    // The engine is asked for the panel's offset, so this chapter's presentation must be loaded by
    // then. Unlike the scene, the panel may be smaller than its area.
    const FrameCheck panel = check_frame(session_, frame_offset(session_.engine, 2), size, n.panel, "panel", findings_);
    sized(panel, SCREEN_WIDTH, PANEL_ROWS, false, n.panel, "panel");
  }

  // The tables as the engine holds them after loading this chapter's story
  // data over the chapter before's.
  Bytes story(int d, const ChapterNames& n) {
    const Bytes before = session_.tables;
    const std::string name = with_digit(STORY_DATA_FILE, d);
    const Bytes raw = file(name);
    // decode_story() is run for its count of filled bytes. The tables are then put back, so that
    // load_story_data() fills them over the chapter before's.
    const int filled = authoring::decode_story(session_, raw).filled;
    session_.tables = before;
    session_.engine.game.chapter = static_cast<std::int16_t>(d);
    load_story_data(session_.engine);
    if (filled < STORY_TABLES_BYTES) {
      // Unfilled bytes matter here only if something was left in them: with 12000 filled, bytes
      // 12000 to 12463 are looked at for a value other than 0.
      const bool stale = std::any_of(before.begin() + filled, before.end(), [](std::uint8_t b) { return b != 0; });
      if (oversized_.contains(name)) {
        findings_.add(n.story, "",
                      "the 2000 bytes the engine reads fill only " + std::to_string(filled) +
                          " of the 12464 bytes of the story tables");
      } else if (stale) {
        findings_.add(n.story, "",
                      "the data fills only " + std::to_string(filled) +
                          " of the 12464 bytes of the story tables; the rest keep chapter " + std::to_string(d - 1) +
                          "'s bytes");
      }
    }
    return session_.tables;
  }

  void tune(int d, const ChapterNames& n) {
    const Bytes raw = file(with_digit(TUNE_FILE, d));
    // For a file shorter than its header the content size is 0 and start is the end of raw, so no
    // loop is found below.
    const auto start = raw.begin() + static_cast<std::ptrdiff_t>(raw.size() - content_size(raw));
    const auto loaded = start + static_cast<std::ptrdiff_t>(std::min<std::size_t>(content_size(raw), TUNE_MAX_BYTES));
    const auto loop = std::find(start, loaded, LOOP_CODE);
    if (loop == loaded) {
      findings_.add(n.tune, "", "no loop (FFh) in the 800 bytes of the tune that the engine loads");
      return;
    }
    // The loop code is itself above NOTE_CODE, so the range must stop before it, or this test
    // could not find a tune without notes.
    if (std::none_of(start, loop, [](std::uint8_t b) { return b >= NOTE_CODE; })) {
      findings_.add(n.tune, "",
                    "the tune comes to its loop without a note or a wait, and would be read again without end");
    }
    // Positions in the findings count from the first byte after the header; bytes after the loop
    // are not looked at.
    for (auto b = start; b != loop; ++b) {
      if (*b >= FIRST_OUTSIDE_OCTAVE && *b <= LAST_OCTAVE_CODE) {
        findings_.add(n.tune, "byte " + std::to_string(b - start),
                      "octave code " + hex_byte(*b) + " lies past the octave table (80h-88h)");
      }
    }
  }

  void chapter(int d) {
    ChapterNames& n = names_.chapters.at(d);
    const Bytes texts_raw = file(with_digit(CHAPTER_TEXTS_FILE, d));
    const TextFileContents texts = read_chapter_texts(session_, d, texts_raw);
    const int read = end_codes(texts_raw);
    if (read > CHAPTER_TEXTS)
      findings_.add(n.texts, "", std::to_string(read) + " texts; the engine numbers only the first 111");
    check_messages(
        texts.messages, n.texts, [&](int t) { return n.text(t + 1); }, findings_);

    tables_[d] = story(d, n);
    // A game folder's portraits go by their persons' names, as extract names them.
    if (n.frames.empty()) {
      for (int p = 1; p <= story_needs(tables_[d], d).persons; ++p) n.frames[p] = person_name(p);
    }
    presentation(d, n);
    // The buffer holds one picture file at a time, so this one is loaded after presentation() and
    // has to stay there while check_story() asks for frames.
    const std::size_t size = load_pictures(std::string(PICTURES_FILE), d);
    std::map<int, FrameCheck> frames;
    const ChapterFacts facts{d, static_cast<int>(texts.messages.size()), [&](int frame) {
                               // A picture used in several places is decoded and reported once;
                               // later requests take the stored result.
                               if (!frames.contains(frame)) {
                                 frames[frame] = check_frame(session_, frame_offset(session_.engine, frame), size,
                                                             n.pictures, "picture " + n.frame(frame), findings_);
                               }
                               return frames[frame];
                             }};
    check_story(tables_[d], facts, n, findings_);
    frames_[d] = frames;
    messages_[d] = texts.messages;
    tune(d, n);
  }

  // Each chapter is searched from every way the chapter before can end; the
  // first, one after a gap (reached only by restoring a saved game) and one
  // after a chapter that cannot end from a start with every flag clear.
  void search(const std::vector<int>& chapters) {
    std::map<int, std::bitset<FLAG_COUNT>> read_from;
    std::bitset<FLAG_COUNT> later;
    // Going backwards, later gathers the flags read by this chapter and those after it: with
    // chapters 0 to 2, the entry for 1 holds the flags read by 1 and 2.
    for (auto d = chapters.rbegin(); d != chapters.rend(); ++d) read_from[*d] = later |= flags_read(tables_.at(*d));
    read_from_ = read_from;
    const auto has = [&](int d) { return names_.chapters.contains(d); };
    std::map<int, std::vector<ChapterStart>> ends;
    for (const int d : chapters) {
      const ChapterNames& n = names_.chapters.at(d);
      // ends has an entry only for a chapter that could end, so a failed lookup covers the first
      // chapter, a gap and a dead end alike.
      const auto before = ends.find(d - 1);
      const std::vector<ChapterStart> starts =
          before != ends.end() && !before->second.empty() ? before->second : std::vector<ChapterStart>{ChapterStart{}};
      const SearchResult r = search_chapter(tables_.at(d), d, starts, read_from.at(d), options_.states);
      const std::string chapter = "chapter " + std::to_string(d);
      const std::string bound = std::to_string(options_.states);
      // A search cut at its state limit proves nothing, so the finding then says the picture was
      // not found, not that it is out of reach. The chapter's end below is treated alike.
      if (d == LAST_CHAPTER && !r.last_picture) {
        findings_.add(n.story, "",
                      r.cut ? "no road to the game's last picture in the first " + bound + " states of the search"
                            : "the game cannot reach its last picture: chapter 6 never draws frame 13 at (0, 0)");
      }
      // Stored before study(), which keeps a pointer to this entry; entries of a std::map do not
      // move when others are added.
      searched_[d] = r;
      studies_[d] = study(d, starts);
      if (has(d + 1) && !r.can_end) {
        if (r.cut) {
          findings_.add(n.story, "", "no end of " + chapter + " in the first " + bound + " states of the search");
        } else {
          for (const Explanation& e : why_chapter_cannot_end(studies_.at(d))) {
            findings_.add(e.at, "", chapter + " cannot end: " + e.why);
          }
        }
      }
      if (!has(d + 1) && r.can_end) {
        findings_.add(n.story, "",
                      chapter + " can end, but the game has no chapter " + std::to_string(d + 1) +
                          ": the engine would wait for its disk");
      }
      // These become the starts of chapter d + 1 in the same order, so a road's start is an index
      // into them; walk_to() relies on that.
      if (r.can_end) ends[d] = r.ends;
    }
    if (!has(LAST_CHAPTER)) {
      result_.notes.push_back("the game has " + std::to_string(chapters.size()) +
                              " chapters and no chapter 6, whose last picture ends a game; none was looked for");
    }
  }

  void warnings(const std::vector<int>& chapters) {
    for (const int d : chapters) {
      const std::map<int, FrameCheck>& frames = frames_.at(d);
      const FrameSize size = [&](int n) -> std::optional<std::pair<int, int>> {
        const auto found = frames.find(n);
        if (found == frames.end() || !found->second.decodes) return std::nullopt;
        return std::pair{found->second.width, found->second.height};
      };
      story_warnings(studies_.at(d), messages_.at(d), size, warnings_);
      if (sources_) dropped_text_lines(*sources_ / names_.chapters.at(d).texts, names_.chapters.at(d).texts, warnings_);
    }
    if (sources_) dropped_text_lines(*sources_ / names_.common_texts, names_.common_texts, warnings_);
  }

  // What the explanations, warnings and the map need of chapter d, searched from `starts`.
  ChapterStudy study(int d, const std::vector<ChapterStart>& starts) {
    ChapterStudy c;
    c.chapter = d;
    c.tables = &tables_.at(d);
    c.needs = story_needs(tables_.at(d), d);
    c.names = &names_.chapters.at(d);
    c.game = &names_;
    c.search = &searched_.at(d);
    c.starts = starts;
    // These flags count as set whatever the tables say; the last loop adds what the tables of the
    // whole game set. tables_ is complete here, since run() loads the chapters before the search.
    c.set_in_game.set(MEET_USED_FLAG);
    for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z) {
      c.set_in_game.set(static_cast<std::size_t>(picture_zone_chosen_flag(z)));
    }
    for (const auto& [chapter, tables] : tables_)
      c.set_in_game |= flags_set(tables, story_needs(tables, chapter).etats);
    c.set_on_roads = flags_set_on_roads(tables_.at(d), searched_.at(d).seen, starts);
    return c;
  }

  // A walkthrough: chapters with their roads, and how it ends.
  struct Walk {
    std::vector<ChapterRoad> roads;
    WalkEnd end = WalkEnd::Quit;
    // Not in playing order, as walk_to() adds them from the last chapter backwards; walkthrough()
    // only puts them in a set.
    std::vector<std::pair<int, ChapterStart>> ends;  // the ends of the chapters on the way
  };

  // Chapter played[i]'s road `last`, after the roads that lead to its start:
  // each road starts at the end of the chapter before that the road after it
  // starts from.
  Walk walk_to(const std::vector<int>& played, std::size_t i, const Road& last) {
    Walk w;
    w.roads.push_back({played[i], &tables_.at(played[i]), last.moves});
    Road road = last;
    // Works backwards: with i = 2, road.start picks an end of played[1], and the road to that end
    // picks one of played[0]. k is unsigned, so it is tested before it is lowered, and the body
    // sees i - 1 down to 0.
    for (std::size_t k = i; k-- > 0;) {
      w.ends.emplace_back(played[k], searched_.at(played[k]).ends.at(road.start));
      road = searched_.at(played[k]).end_roads.at(road.start);
      w.roads.push_back({played[k], &tables_.at(played[k]), road.moves});
    }
    std::reverse(w.roads.begin(), w.roads.end());
    return w;
  }

  // The last chapter's road in search `r`: to the game's last picture, or,
  // in a chapter that cannot end, the longest road into its talks.
  static std::pair<Road, WalkEnd> last_road(const SearchResult& r, int d) {
    if (d == LAST_CHAPTER) return {r.last_picture_road, r.last_picture ? WalkEnd::LastPicture : WalkEnd::Quit};
    // Stays empty when no etat was reached; on equal lengths the first one found is kept.
    Road longest;
    for (const auto& [etat, road] : r.etat_roads) {
      if (road.moves.size() > longest.moves.size()) longest = road;
    }
    return {longest, WalkEnd::Quit};
  }

  // A walk through end `end` of chapter played[i], and on through the
  // chapters after it, each searched again from the end the one before
  // reached.
  Walk walk_through(const std::vector<int>& played, std::size_t i, std::size_t end) {
    Walk w = walk_to(played, i, searched_.at(played[i]).end_roads.at(end));
    ChapterStart start = searched_.at(played[i]).ends.at(end);
    w.ends.emplace_back(played[i], start);
    for (std::size_t k = i + 1; k < played.size(); ++k) {
      const int d = played[k];
      // The stored search began from all the ends of the chapter before, so its roads may start at
      // another one; a search from this single start gives roads that follow on.
      const SearchResult r = search_chapter(tables_.at(d), d, {start}, read_from_.at(d), options_.states);
      if (k + 1 == played.size()) {
        const auto [road, how] = last_road(r, d);
        w.roads.push_back({d, &tables_.at(d), road.moves});
        w.end = how;
        return w;
      }
      if (!r.can_end) {
        w.roads.push_back({d, &tables_.at(d), {}});  // this branch cannot leave the chapter
        return w;
      }
      // One end is enough here, as walkthrough() comes to the stored ends of this chapter in its
      // own loop and walks those not yet taken.
      w.roads.push_back({d, &tables_.at(d), r.end_roads.front().moves});
      start = r.ends.front();
      w.ends.emplace_back(d, start);
    }
    return w;
  }

  // The main walkthrough, and one more for each way a chapter can end with
  // other flags for the chapters after it than the walkthroughs before took.
  // Chapters after a gap are reached only by restoring a saved game, and are
  // left out.
  void walkthrough(const std::vector<int>& chapters) {
    constexpr std::size_t MOST_WALKS = 30;
    std::vector<int> played;
    for (const int d : chapters) {
      // Takes a number only when it equals the count so far: 0, 1, 3 gives 0, 1. run() has made
      // sure of chapter 0, so played is not empty.
      if (d == static_cast<int>(played.size())) played.push_back(d);
    }
    const auto [road, how] = last_road(searched_.at(played.back()), played.back());
    Walk main = walk_to(played, played.size() - 1, road);
    // walk_to() leaves the end at Quit, so what last_road() found has to be set here.
    main.end = how;
    std::set<std::pair<int, std::string>> taken;
    const auto take = [&](const Walk& w) {
      // A std::bitset has no order for the set to sort by, so its digits as text are the key. Ends
      // that differ in something other than flags count as the same.
      for (const auto& [d, end] : w.ends) taken.emplace(d, end.flags.to_string());
    };
    take(main);
    result_.walkthrough = walkthrough_script(main.roads, main.end);
    for (std::size_t i = 0; i + 1 < played.size(); ++i) {
      const std::vector<ChapterStart>& ends = searched_.at(played[i]).ends;
      for (std::size_t end = 0; end < ends.size(); ++end) {
        if (taken.contains({played[i], ends[end].flags.to_string()})) continue;
        // The limit counts branches: 30 of them and the main walkthrough give the 31 of the note.
        // It is tested after the skip above, so the note appears only when a way is really left
        // out.
        if (result_.branch_walkthroughs.size() == MOST_WALKS) {
          result_.notes.push_back("the walkthroughs stop at " + std::to_string(MOST_WALKS + 1) +
                                  "; more ways through the chapters were left out");
          return;
        }
        const Walk w = walk_through(played, i, end);
        // A branch may pass through ends of later chapters too; noting them spares those a walk of
        // their own.
        take(w);
        // Named before the script is added: the first branch is road2, the next road3.
        const std::string suffix = "road" + std::to_string(result_.branch_walkthroughs.size() + 2);
        result_.branch_walkthroughs.push_back(walkthrough_script(w.roads, w.end, suffix));
      }
    }
  }

  fs::path game_;
  std::optional<fs::path> sources_;
  GameNames names_;
  CheckOptions options_;
  authoring::EngineSession session_;
  Findings findings_;
  Findings warnings_{.lines = {}, .kind = "warning"};
  CheckResult result_;
  std::map<int, Bytes> tables_;
  std::map<int, SearchResult> searched_;
  std::map<int, ChapterStudy> studies_;
  std::map<int, std::bitset<FLAG_COUNT>> read_from_;  // the flags each chapter or a later one reads
  std::map<int, std::map<int, FrameCheck>> frames_;   // the frames the check looked at, by chapter
  std::map<int, std::vector<Bytes>> messages_;        // the texts, by chapter
  std::set<std::string> oversized_;
};

// A folder of its own for the game built from sources, gone with it.
struct BuiltFolder {
  BuiltFolder() {
    // mkdtemp writes the folder's final name over the six X, so pattern has to be a string that
    // can be changed, and it is the real path only after the call.
    std::string pattern = (fs::temp_directory_path() / "vorn2-check-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw authoring::AuthorError({pattern, 0, ""}, "cannot make a folder for the built game");
    path = pattern;
  }
  ~BuiltFolder() {
    // The form with an error code reports a file-system error without throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  BuiltFolder(const BuiltFolder&) = delete;
  BuiltFolder& operator=(const BuiltFolder&) = delete;
  fs::path path;
};

}  // namespace

CheckResult check(const fs::path& folder, const CheckOptions& options) {
  // game.toml marks a source folder; without it the folder is checked directly as the game's data
  // files.
  if (!fs::exists(folder / "game.toml")) {
    return GameCheck(folder, data_file_names(game_chapters(folder)), options).run();
  }
  authoring::BuiltGame built;
  try {
    authoring::BuildOptions build;
    build.typography = options.typography;
    built = authoring::build_game(folder, build);
  } catch (const authoring::AuthorError& e) {
    CheckResult mistakes;
    const auto* several = dynamic_cast<const authoring::AuthorErrors*>(&e);
    mistakes.findings = several ? several->lines : std::vector<std::string>{e.what()};
    mistakes.notes = {"the sources do not build; the check stops at their mistakes"};
    return mistakes;
  }
  // Must outlive the check: the folder goes when check() returns, after run() has made its result,
  // or when an exception leaves.
  BuiltFolder out;
  authoring::write_game(built, out.path);
  // Findings then name the source files, not the built data files, while the chapter numbers come
  // from the built game.
  const GameNames names = source_names(folder, game_chapters(out.path));
  return GameCheck(out.path, names, options, folder).run();
}

}  // namespace vorn2::studio
