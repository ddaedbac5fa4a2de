/*
 * Turns a game folder into editable sources and proves the result by building it again. The run
 * first vets the folder and decodes the story tables of all chapters, then writes the files the
 * chapters share, then each chapter, and last compares a fresh build with the original bytes. Data
 * files are read through one method that also records them for that comparison. Whatever the
 * sources cannot express is collected along the way and written to verbatim files, which the build
 * reads back. The order matters, since colours, flags and tables found early are used by the later
 * steps.
 */
#include "extract_game.h"

#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "authoring/author_error.h"
#include "authoring/colour_tables.h"
#include "authoring/flag_names.h"
#include "authoring/game_builder.h"
#include "authoring/logical_colours.h"
#include "authoring/png_image.h"
#include "authoring/story_packer.h"
#include "authoring/story_patches.h"
#include "extract_colours.h"
#include "extract_pictures.h"
#include "extract_story.h"
#include "extract_texts.h"
#include "extract_tune.h"
#include "game_folder.h"
#include "generated_names.h"
#include "platform/new_file.h"
#include "toml_text.h"
#include "verbatim_writer.h"

namespace vorn2::studio {

namespace {

namespace fs = std::filesystem;
using authoring::Bytes;

// Turns a failed write into an AuthorError that names the file, so that it reaches the caller like
// the other failures of an extraction. The line is 0 because no line of the file is at fault.
void write_text(const fs::path& file, const std::string& text) {
  std::string error;
  if (!write_file_safely(file, text, &error)) {
    throw authoring::AuthorError({file.string(), 0, ""}, "cannot write the file: " + error);
  }
}

// Serves one extraction: run() calls the other methods in order, and each leaves in the members
// what later ones need. The one engine session is shared by all the decoding, so the steps cannot
// run side by side.
class Extractor {
 public:
  Extractor(const fs::path& game, const fs::path& out) : game_(game), out_(out), session_(game) {}

  std::vector<std::string> run() {
    const std::vector<int> chapters = game_chapters(game_);
    // Looking at front() alone relies on the chapters coming lowest first.
    if (chapters.empty() || chapters.front() != 0)
      throw authoring::AuthorError({(game_ / STORY_DATA_FILE).string(), 0, ""},
                                   "missing: a game starts with chapter 0");
    // Runs before the output folder is created, so a game that the sources cannot hold is refused
    // with nothing written.
    const std::vector<std::string> left_out = files_left_out(chapters);
    if (fs::exists(out_) && !fs::is_empty(out_)) {
      throw authoring::AuthorError({out_.string(), 0, ""}, "not empty: the sources go into a new or empty folder");
    }
    fs::create_directories(out_);
    // The tables of all chapters are decoded before game.toml is written, because its flag list
    // must reach the highest flag that any chapter uses.
    for (const int d : chapters)
      tables_[d] = authoring::decode_story(session_, file(with_digit(STORY_DATA_FILE, d))).tables;
    // Starting one below the first story flag makes the list empty when no chapter uses one: with
    // the first at 20, a last flag of 19 gives no names and 22 gives three.
    int last_flag = authoring::FIRST_STORY_FLAG - 1;
    for (const auto& [d, t] : tables_) last_flag = std::max(last_flag, highest_story_flag(t));
    game_toml(last_flag);
    common_texts();
    // Must come before the title and the chapters, which take their palettes from the colour file
    // 'E' that is read here.
    colours();
    const ExtractedPictures title =
        extract_pictures(session_, std::string(TITLE_PICTURE_FILE), 0, file(std::string(TITLE_PICTURE_FILE)),
                         PictureFileKind::Title, {}, 0, false);
    authoring::write_indexed_png(out_ / "title.png", title.pictures.at(1),
                                 authoring::ega_colours(colour_files_.at('E'), 0));
    kept_.title = title.kept;
    for (const int d : chapters) chapter(d, last_flag);
    // Written only after the common texts, colours and title have added what they must keep. When
    // nothing was kept the text is empty and no file appears.
    const std::string verbatim = game_verbatim(kept_);
    if (!verbatim.empty()) write_text(out_ / authoring::VERBATIM_FILE, verbatim);
    // Comes last because it builds from the files on disk, the verbatim files included.
    verify();
    return left_out;
  }

 private:
  // The files of the game folder that are no game data, as notes; throws
  // AuthorError naming a chapter's data file that the sources cannot hold.
  std::vector<std::string> files_left_out(const std::vector<int>& chapters) const {
    std::vector<std::string> notes;
    // Maps each lower-case name to the spelling met first, to find two files that differ only in
    // case, as a case-sensitive file system allows.
    std::map<std::string, std::string> by_lower_case;
    for (const fs::directory_entry& entry : fs::directory_iterator(game_)) {
      const std::string name = entry.path().filename().string();
      const auto [same, first] = by_lower_case.emplace(lower_case(name), name);
      // A clash matters only for game data; two stray files that differ in case are each just
      // noted.
      if (!first && (data_file_chapter(name) || game_data_file(name))) {
        throw authoring::AuthorError({entry.path().string(), 0, ""},
                                     "also named " + same->second + " but for the case, and the engine reads only one");
      }
      const std::optional<int> d = data_file_chapter(name);
      // Tested before the search for story data, so that a file of chapter 8 is reported as out of
      // range and not as lacking its story.
      if (d && *d > LAST_CHAPTER) {
        throw authoring::AuthorError({entry.path().string(), 0, ""},
                                     "a file of chapter " + std::to_string(*d) + "; the sources hold chapters 0 to 6");
      }
      if (d && std::find(chapters.begin(), chapters.end(), *d) == chapters.end()) {
        throw authoring::AuthorError({entry.path().string(), 0, ""},
                                     "chapter " + std::to_string(*d) + " has no story data (" +
                                         with_digit(STORY_DATA_FILE, *d) + "), so the sources cannot hold its files");
      }
      if (!d && !game_data_file(name)) notes.push_back("left out " + name + ": it is no game data of the engine");
    }
    // A directory is listed in no fixed order; sorting gives the same notes on each run.
    std::sort(notes.begin(), notes.end());
    return notes;
  }

  // The bytes of a data file, which must hold no more than the engine reads.
  Bytes file(const std::string& name) {
    const GameFile read = read_game_file(game_, name);
    if (read.oversized()) {
      throw authoring::AuthorError({(game_ / name).string(), 0, ""},
                                   oversized_file(read) + ", and the sources keep no bytes it never reads");
    }
    // Recorded here for verify(), so a data file read by another way would escape the comparison.
    // The story files are read more than once, which just stores the same bytes again.
    originals_[name] = read.bytes;
    return read.bytes;
  }

  // The game's name from its title file, as game.toml says it.
  std::string title_line() const {
    // The title is optional: with no file, or an empty first line, game.toml simply has no title
    // key.
    std::ifstream in(game_ / GAME_TITLE_FILE);
    std::string title;
    if (!in || !std::getline(in, title) || title.empty()) return "";
    std::ostringstream quoted;
    // Streaming a toml::value writes the quotes and escapes, so a title that holds a quotation
    // mark still gives valid TOML.
    quoted << toml::value<std::string>(title);
    return "# The game's name for players.\ntitle = " + quoted.str() + "\n\n";
  }

  void game_toml(int last_flag) {
    std::vector<std::string> names;
    for (int f = authoring::FIRST_STORY_FLAG; f <= last_flag; ++f) names.push_back(flag_name(f));
    write_text(out_ / "game.toml", title_line() +
                                       "# The story's own flags, numbered from 20 on; they keep their values from one\n"
                                       "# chapter to the next.\nflags = " +
                                       string_list(names) + "\n");
    // Read back from the file just written, so the chapters compile with the same flag numbers a
    // build of these sources would use.
    flags_ = authoring::game_flag_names(out_ / "game.toml");
  }

  void common_texts() {
    const Bytes raw = file(std::string(COMMON_TEXTS_FILE));
    const TextFileContents texts = read_common_texts(session_, raw);
    kept_.common_texts = kept_text_file(raw, texts);
    // The number of messages is kept only when there are fewer than the engine has names for; a
    // full set needs no count.
    if (texts.messages.size() < authoring::COMMON_TEXT_NAMES.size())
      kept_.common_texts.texts = static_cast<int>(texts.messages.size());
    write_text(out_ / "common.txt",
               text_source(texts.messages, authoring::COMMON_TEXT_NAMES, "# The texts the engine shows itself.\n"));
  }

  static authoring::KeptTextFile kept_text_file(const Bytes& raw, const TextFileContents& texts) {
    authoring::KeptTextFile kept;
    // The smaller of the two sizes keeps a short file in bounds: one of 3 bytes gives a header of
    // 3. A header of zeros alone is not kept.
    const Bytes header(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(raw.size(), 5)));
    if (std::any_of(header.begin(), header.end(), [](std::uint8_t b) { return b != 0; })) kept.header = header;
    kept.after = texts.after;
    return kept;
  }

  void colours() {
    // Each colour table is a file whose whole name is its adapter letter.
    for (char letter : authoring::ADAPTER_LETTERS) colour_files_[letter] = file(std::string(1, letter));
    const ExtractedColours c = extract_colours(colour_files_);
    write_text(out_ / "colours.toml", c.source);
    kept_.colours = c.kept;
  }

  // Writes one chapter, and its steps depend on each other: texts come first because the story
  // refers to them by name, the story's needs decide which pictures are taken out, and the picture
  // sizes go into the facts that the story source is written from.
  void chapter(int d, int last_flag) {
    const fs::path folder = out_ / ("chapter" + std::to_string(d));
    fs::create_directories(folder);
    authoring::KeptChapter kept;
    const Bytes& tables = tables_.at(d);
    const authoring::Palette palette = authoring::chapter_colours(colour_files_.at('E'), d);

    const Bytes texts_raw = file(with_digit(CHAPTER_TEXTS_FILE, d));
    const TextFileContents texts = read_chapter_texts(session_, d, texts_raw);
    kept.texts = kept_text_file(texts_raw, texts);
    std::vector<std::string> text_names;
    std::map<std::string, int> text_numbers;
    for (std::size_t t = 1; t <= texts.messages.size(); ++t) {
      text_names.push_back(text_name(static_cast<int>(t)));
      // Numbers start at 1, matching the engine's text numbers in the tables. The compiler uses
      // this map to turn names in story.toml back into numbers.
      text_numbers[text_names.back()] = static_cast<int>(t);
    }
    write_text(folder / "texts.txt",
               text_source(texts.messages, text_names, "# The texts of chapter " + std::to_string(d) + ".\n"));

    const StoryNeeds needs = story_needs(tables, d);
    const std::string prese = with_digit(PRESENTATION_FILE, d);
    const ExtractedPictures presentation =
        extract_pictures(session_, prese, d, file(prese), PictureFileKind::Presentation, {}, 0, false);
    authoring::write_indexed_png(folder / "scene.png", presentation.pictures.at(1), palette);
    authoring::write_indexed_png(folder / "panel.png", presentation.pictures.at(2), palette);
    kept.presentation = presentation.kept;

    const std::string image = with_digit(PICTURES_FILE, d);
    const ExtractedPictures pictures = extract_pictures(session_, image, d, file(image), PictureFileKind::Chapter,
                                                        needs.referenced, needs.persons, needs.animations > 0);
    StoryFacts facts{d, static_cast<int>(texts.messages.size()), last_flag, {}};
    for (const auto& [slot, picture] : pictures.pictures) {
      authoring::write_indexed_png(folder / (frame_name(slot, needs.persons) + ".png"), picture, palette);
      // Holds just the pictures that were written out, so the story source has the sizes of those
      // frames and no others.
      facts.pictures[slot] = {picture.width, picture.height};
    }
    kept.pictures = pictures.kept;

    const fs::path story_file = folder / "story.toml";
    write_text(story_file, story_source(tables, needs, facts));
    // Compiles the story.toml just written, to learn what a build would make of it. Where that
    // differs from the original tables, the differences are kept as patches.
    const authoring::ChapterStory compiled =
        authoring::compile_chapter_story(story_file, {d, &flags_, &text_numbers, palette});
    kept.story.patches = story_patches(tables, compiled);
    const Bytes stream = file(with_digit(STORY_DATA_FILE, d));
    // The same tables can be packed in more than one way. The stored stream is kept only when
    // packing the original tables gives other bytes.
    if (authoring::pack_story_stream(tables) != stream) kept.story.stream = stream;

    const ExtractedTune tune = extract_tune(file(with_digit(TUNE_FILE, d)));
    write_text(folder / "tune.txt", tune.source);
    kept.tune = tune.kept;

    const std::string verbatim = chapter_verbatim(kept);
    if (!verbatim.empty()) write_text(folder / authoring::VERBATIM_FILE, verbatim);
  }

  // The sources must build back into the very files they came from.
  void verify() {
    // Checks each file that was read during the extraction, by exact bytes. A file absent from the
    // build fails in the same way as one that differs.
    const authoring::BuiltGame built = authoring::build_game(out_, {});
    for (const auto& [name, bytes] : originals_) {
      const auto found = built.files.find(name);
      if (found == built.files.end() || found->second != bytes) {
        throw authoring::AuthorError(
            {(out_ / name).string(), 0, ""},
            "the extracted sources do not build back into the same bytes (a fault of the extractor)");
      }
    }
  }

  fs::path game_;
  fs::path out_;
  authoring::EngineSession session_;
  // Decoded story tables by chapter, complete before chapter() first runs.
  std::map<int, Bytes> tables_;
  // Stored bytes by file name, filled by file() and compared by verify().
  std::map<std::string, Bytes> originals_;
  std::map<char, Bytes> colour_files_;
  // Numbers of the story's flags by name, set by game_toml() and needed to compile each story.
  std::map<std::string, int> flags_;
  // What goes into the game's own verbatim file; each chapter keeps its leftovers in a separate
  // one.
  authoring::KeptGame kept_;
};

}  // namespace

std::vector<std::string> extract_game(const fs::path& game, const fs::path& out) { return Extractor(game, out).run(); }

}  // namespace vorn2::studio
