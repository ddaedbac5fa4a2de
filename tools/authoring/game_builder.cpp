/*
 * Builds the data files of a game from a folder of sources. build_game makes a Builder, which
 * compiles the common texts, the colour tables, the title picture and then each chapter, and
 * collects finished files and report lines in `game`. The colour tables have to come before the
 * pictures, which take their palette from the built file "E". Parts run inside mistakes.attempt,
 * so one bad part does not hide mistakes in the others, and throw_if_any at the end keeps an
 * incomplete game from being returned. Data kept from stored files is reused where it applies;
 * write_game puts the result on disk.
 */
#include "game_builder.h"

#include <algorithm>

#include "author_error.h"
#include "colour_tables.h"
#include "data_header.h"
#include "display/screen.h"
#include "engine_session.h"
#include "flag_names.h"
#include "frame_encoder.h"
#include "kept_pictures.h"
#include "nearest_name.h"
#include "picture_file.h"
#include "platform/new_file.h"
#include "png_image.h"
#include "source_file.h"
#include "story_compiler.h"
#include "story_packer.h"
#include "story_patches.h"
#include "text/messages.h"
#include "text_file.h"
#include "tune_compiler.h"
#include "typography.h"
#include "verbatim.h"

namespace vorn2::authoring {

namespace {

namespace fs = std::filesystem;

// `file` with the header kept for it, when one is.
Bytes with_header(Bytes file, const std::optional<Bytes>& header) {
  // Overwrites the first bytes in place and does not grow the file, so `file` must already be at
  // least as long as the header.
  if (header) std::copy(header->begin(), header->end(), file.begin());
  return file;
}

// The state of one build, shared by all its steps. EngineSession cannot be copied, so neither can
// a Builder; build_game makes one and works on it in place.
struct Builder {
  Builder(fs::path from, const BuildOptions& how) : source(std::move(from)), options(how) {}

  fs::path source;
  BuildOptions options;
  // Also read during the build: the title and the chapters look up "E" in its files.
  BuiltGame game;
  MistakeList mistakes;  // of the parts built so far
  // Decodes what the verbatim files keep, to see whether it still fits the sources.
  EngineSession session{};

  // `used` is passed apart from the bytes because a file may also hold a header and kept trailing
  // bytes, which do not count against the limit.
  void add(const std::string& name, std::vector<std::uint8_t> bytes, int used, int limit) {
    game.report.push_back(name + ": " + std::to_string(used) + " of " + std::to_string(limit) + " bytes");
    game.files[name] = std::move(bytes);
  }

  // Hands the path back so that the check can wrap the path where it is used.
  static fs::path required(const fs::path& file) {
    require_source_file(file);
    return file;
  }

  // A frame of a picture file, fitted when asked.
  void frame(SourceFrames& frames, std::size_t at, Image image, const std::string& file) {
    if (options.fit) {
      // Fitting has to come before encode_frame, which throws on the cells that this repairs.
      const int fitted = fit_cells(image);
      if (fitted > 0) game.report.push_back(file + ": " + std::to_string(fitted) + " cells fitted to two colours");
    }
    // Both lists grow together so that one index serves both. Slots skipped on the way stay empty,
    // which keeps later frames at their own numbers.
    if (frames.images.size() <= at) {
      frames.images.resize(at + 1);
      frames.encoded.resize(at + 1);
    }
    // Encode before the move below, which empties `image`. If encoding throws, the slot's picture
    // is left unset.
    frames.encoded[at] = encode_frame(image, file);
    frames.images[at] = std::move(image);
  }

  Image picture_of_size(const fs::path& file, const Palette& colours, int width, int height, bool exact) {
    Image image = read_picture_png(file, colours);
    // `exact` demands the very size; otherwise width and height are upper bounds, and encode_frame
    // still checks for multiples of 8.
    const bool fits =
        exact ? image.width == width && image.height == height : image.width <= width && image.height <= height;
    if (!fits) {
      throw AuthorError({file.string(), 0, "size"},
                        "is " + std::to_string(image.width) + " x " + std::to_string(image.height) + "; it must be " +
                            (exact ? "" : "at most ") + std::to_string(width) + " x " + std::to_string(height));
    }
    return image;
  }

  void picture_file(const std::string& name, const SourceFrames& frames, const KeptPictureFile& kept,
                    bool first_at_start, const fs::path& file) {
    Bytes bytes = build_kept_picture_file(session, name, frames, kept, first_at_start, file.string(), game.report);
    // The limit is for the content alone, so the header is taken off the size reported.
    const int used = static_cast<int>(bytes.size()) - DATA_FILE_HEADER_BYTES;
    add(name, std::move(bytes), used, PICTURE_FILE_LIMIT);
  }

  std::vector<std::uint8_t> texts(const std::vector<SourceText>& sources, const fs::path& file) {
    std::vector<std::uint8_t> bytes;
    for (const SourceText& text : sources) {
      // Each text is attempted by itself, so several bad texts can be reported in one build. A
      // failed text adds no bytes, which would shift the ones after it, but the recorded mistake
      // stops the build before such a file is returned.
      mistakes.attempt([&] {
        std::vector<TextLine> lines = text.lines;
        if (options.typography) {
          for (TextLine& line : lines) line.text = replace_typography(line.text);
        }
        const std::vector<std::uint8_t> message = encode_message(lines, file.string(), text.name);
        bytes.insert(bytes.end(), message.begin(), message.end());
      });
    }
    return bytes;
  }

  void text_file(const std::string& name, const std::vector<std::uint8_t>& content, int limit, const fs::path& file,
                 const KeptTextFile& kept) {
    // Checked before the header and the kept trailing bytes are added, as neither counts towards
    // the limit.
    if (static_cast<int>(content.size()) > limit) {
      throw AuthorError({file.string(), 0, ""}, "the texts take " + std::to_string(content.size()) +
                                                    " bytes; the limit is " + std::to_string(limit));
    }
    Bytes bytes = with_header(with_data_header(content), kept.header);
    bytes.insert(bytes.end(), kept.after.begin(), kept.after.end());
    add(name, std::move(bytes), static_cast<int>(content.size()), limit);
  }

  // The story data: the stream kept as stored where it still expands to the
  // tables, else the tables packed.
  Bytes story_stream(const ChapterStory& story, const KeptStory& kept, const std::string& name, const fs::path& file) {
    if (kept.stream) {
      // The kept stream is compared by what it expands to, not by its bytes, since different
      // streams can give the same tables. `story` must therefore already carry its patches.
      if (decode_story(session, *kept.stream).tables == story.tables) return *kept.stream;
      game.report.push_back(name + ": the kept story data no longer gives the story's tables; packed afresh");
    }
    Bytes stream = pack_story_stream(story.tables);
    if (static_cast<int>(stream.size()) > STORY_STREAM_LIMIT) {
      throw AuthorError({file.string(), 0, ""}, "the story data packs to " + std::to_string(stream.size()) +
                                                    " bytes; the limit is " + std::to_string(STORY_STREAM_LIMIT));
    }
    return stream;
  }

  void tune(const std::string& name, const fs::path& folder, const KeptTune& kept) {
    // With a stored tune, tune.txt is neither required nor read.
    const Bytes content = kept.stored ? *kept.stored : compile_tune_file(required(folder / "tune.txt"));
    Bytes bytes = with_header(with_data_header(content), kept.header);
    bytes.insert(bytes.end(), kept.after.begin(), kept.after.end());
    add(name, std::move(bytes), static_cast<int>(content.size()), TUNE_LIMIT);
  }

  // A colour-table file: the one kept as stored while the sources say the
  // colour in each of its bytes, else the sources' own.
  Bytes colour_file(char letter, const Bytes& compiled, const KeptGame& kept) {
    const auto stored = kept.colours.find(letter);
    if (stored == kept.colours.end()) return compiled;
    bool fits = true;
    for (std::size_t i = 0; i < compiled.size(); ++i) {
      // Only the low four bits are compared, so a stored 0x3C fits a compiled 0x0C and goes out
      // with its upper bits intact. Bytes missing from a short stored table count as 0, and bytes
      // past the compiled length are not compared.
      const std::uint8_t colour = i < stored->second.size() ? stored->second[i] & 0x0F : 0;
      fits = fits && colour == compiled[i];
    }
    if (fits) return stored->second;
    game.report.push_back(std::string(1, letter) +
                          ": the kept colour table no longer fits colours.toml; written afresh");
    return compiled;
  }

  void common_texts(const KeptTextFile& kept) {
    const fs::path file = required(source / "common.txt");
    const std::vector<SourceText> sources = read_text_file(file);
    // One slot for each known name, in message order, so the order of texts in common.txt does not
    // matter. A name the file leaves out keeps its slot with no lines, and the later texts keep
    // their numbers.
    std::vector<SourceText> ordered(COMMON_TEXT_NAMES.size());
    for (std::size_t n = 0; n < COMMON_TEXT_NAMES.size(); ++n) ordered[n].name = COMMON_TEXT_NAMES[n];
    for (const SourceText& text : sources) {
      const auto found = std::find(COMMON_TEXT_NAMES.begin(), COMMON_TEXT_NAMES.end(), text.name);
      if (found == COMMON_TEXT_NAMES.end()) {
        std::vector<std::string_view> known(COMMON_TEXT_NAMES.begin(), COMMON_TEXT_NAMES.end());
        throw AuthorError({file.string(), text.line, text.name},
                          "unknown common text" + did_you_mean(text.name, known) +
                              "; they are chapter_0 to chapter_6, after_title, spare, slot_done and "
                              "slot_prompt");
      }
      ordered[static_cast<std::size_t>(found - COMMON_TEXT_NAMES.begin())] = text;
    }
    // The kept count sets how many texts are written: 9 leaves out slot_done and slot_prompt. This
    // comes after the sorting because it cuts from the end of the message order.
    if (kept.texts) ordered.resize(static_cast<std::size_t>(*kept.texts));
    text_file(std::string(COMMON_TEXTS_FILE), texts(ordered, file), COMMON_TEXT_MAX, file, kept);
  }

  // Mistakes outside the inner attempts, such as too many texts, end this chapter only, because
  // build_game runs each chapter in an attempt. The inner attempts let the texts, story, pictures
  // and tune fail separately.
  void chapter(int n, const std::map<std::string, int>& flags) {
    const std::string d = std::to_string(n);
    const fs::path folder = source / ("chapter" + d);
    const KeptChapter kept = read_kept_chapter(folder / VERBATIM_FILE);

    const fs::path texts_path = required(folder / "texts.txt");
    const std::vector<SourceText> sources = read_text_file(texts_path);
    if (static_cast<int>(sources.size()) > CHAPTER_TEXTS) {
      // The first text past the limit, so that the error points at its line.
      const SourceText& extra = sources[CHAPTER_TEXTS];
      throw AuthorError(
          {texts_path.string(), extra.line, extra.name},
          std::to_string(sources.size()) + " texts; a chapter has at most " + std::to_string(CHAPTER_TEXTS));
    }
    std::map<std::string, int> text_numbers;
    // Text numbers start at 1. The map is filled before any text is encoded, so the story can
    // still be checked against the names when a text fails to encode.
    for (std::size_t t = 0; t < sources.size(); ++t) text_numbers[sources[t].name] = static_cast<int>(t) + 1;
    mistakes.attempt(
        [&] { text_file("texte" + d + ".bin", texts(sources, texts_path), CHAPTER_TEXT_MAX, texts_path, kept.texts); });

    const fs::path story_path = required(folder / "story.toml");
    const auto ega = game.files.find("E");
    // If the colour tables failed to build, the usual palette stands in so that the chapter's
    // pictures are still read and checked.
    const Palette colours = ega != game.files.end() ? chapter_colours(ega->second, n) : usual_colours();
    mistakes.attempt([&] {
      ChapterStory story = compile_chapter_story(story_path, {n, &flags, &text_numbers, colours});
      // The patches must go in before story_stream compares the tables with the kept stream or
      // packs them.
      apply_story_patches(story, kept.story.patches, (folder / VERBATIM_FILE).string());
      const std::string story_name = "str" + d + ".dat";
      const Bytes stream = story_stream(story, kept.story, story_name, story_path);
      add(story_name, stream, static_cast<int>(stream.size()), STORY_STREAM_LIMIT);
      game.report.push_back("chapter " + d + ": " + std::to_string(story.persons) + " persons, " +
                            std::to_string(story.etats) + " etats, " + std::to_string(story.animations) +
                            " animations, " + std::to_string(sources.size()) + " texts");
      SourceFrames frames;
      for (std::size_t at = 0; at < story.frames.size(); ++at) {
        // A frame the story leaves empty is skipped, but the frames after it keep their index.
        if (story.frames[at]) frame(frames, at, story.frames[at]->image, story.frames[at]->file);
      }
      picture_file("image" + d + ".bin", frames, kept.pictures, false, story_path);
    });

    const fs::path scene = folder / "scene.png";
    const fs::path panel = folder / "panel.png";
    SourceFrames presentation;
    // Scene and panel are attempted apart so that mistakes in both are reported. The scene must be
    // frame 1 and have its exact size; the panel may be smaller.
    const bool scene_read = mistakes.attempt([&] {
      frame(presentation, 0, picture_of_size(scene, colours, FRAME_MAX_WIDTH, SCENE_ROWS, true), scene.string());
    });
    const bool panel_read = mistakes.attempt([&] {
      frame(presentation, 1, picture_of_size(panel, colours, FRAME_MAX_WIDTH, PANEL_ROWS, false), panel.string());
    });
    // The file needs both frames, so it is not built when either of them failed.
    if (scene_read && panel_read) {
      mistakes.attempt([&] { picture_file("prese" + d + ".bin", presentation, kept.presentation, true, scene); });
    }

    mistakes.attempt([&] { tune("music" + d + ".bin", folder, kept.tune); });
  }
};

}  // namespace

// The order is the numbering: common_texts uses a name's index here as its place in the file, so
// moving an entry renumbers the messages.
const std::vector<std::string> COMMON_TEXT_NAMES{"chapter_0", "chapter_1", "chapter_2",  "chapter_3",
                                                 "chapter_4", "chapter_5", "chapter_6",  "after_title",
                                                 "spare",     "slot_done", "slot_prompt"};

BuiltGame build_game(const fs::path& source, const BuildOptions& options) {
  Builder b(source, options);
  // This and the kept data are read outside any attempt, because the later steps need them; a
  // mistake here ends the build at once.
  const std::map<std::string, int> flags = game_flag_names(Builder::required(source / "game.toml"));
  const KeptGame kept = read_kept_game(source / VERBATIM_FILE);
  b.mistakes.attempt([&] { b.common_texts(kept.common_texts); });
  // Must run before the title and the chapters, which look for "E" among the built files.
  b.mistakes.attempt([&] {
    for (const auto& [letter, bytes] : compile_colour_tables(Builder::required(source / "colours.toml"))) {
      const Bytes file = b.colour_file(letter, bytes, kept);
      b.add(std::string(1, letter), file, static_cast<int>(file.size()), COLOUR_TABLE_FILE_BYTES);
    }
  });
  b.mistakes.attempt([&] {
    const fs::path title = source / "title.png";
    const auto ega = b.game.files.find("E");
    const Palette colours = ega != b.game.files.end() ? ega_colours(ega->second, 0) : usual_colours();
    SourceFrames title_frames;
    b.frame(title_frames, 0, b.picture_of_size(title, colours, FRAME_MAX_WIDTH, FRAME_MAX_HEIGHT, true),
            title.string());
    b.picture_file(std::string(TITLE_PICTURE_FILE), title_frames, kept.title, true, title);
  });
  const std::vector<int> chapters = source_chapters(source);
  for (const int n : chapters) b.mistakes.attempt([&] { b.chapter(n, flags); });
  // Has to come before the return: files that did build are in b.game even when others failed.
  b.mistakes.throw_if_any();
  // The move is written out because a member of a local object would otherwise be copied.
  return std::move(b.game);
}

std::vector<int> source_chapters(const fs::path& source) {
  if (!fs::is_directory(source / "chapter0"))
    throw AuthorError({(source / "chapter0").string(), 0, ""}, "missing: the game needs this file");
  std::vector<int> chapters;
  // Gaps are allowed: with chapter0, chapter2 and chapter5 the result is 0, 2, 5, in rising order.
  // Something that has a chapter's name but is not a folder is an error and not a gap.
  for (int n = 0; n <= LAST_CHAPTER; ++n) {
    const fs::path folder = source / ("chapter" + std::to_string(n));
    if (fs::is_directory(folder)) {
      chapters.push_back(n);
    } else if (fs::exists(folder)) {
      throw AuthorError({folder.string(), 0, ""}, "not a folder, where a chapter's folder goes");
    }
  }
  const fs::path past = source / ("chapter" + std::to_string(LAST_CHAPTER + 1));
  // Only the number just past the last chapter is looked for, whether as a file or a folder.
  if (fs::exists(past)) {
    throw AuthorError({past.string(), 0, ""}, "a game has at most 7 chapters (chapter0 to chapter6)");
  }
  return chapters;
}

void write_game(const BuiltGame& game, const fs::path& folder) {
  fs::create_directories(folder);
  // Files are written in name order, and the first failure throws, leaving those already written
  // in the folder.
  for (const auto& [name, bytes] : game.files) {
    std::string error;
    if (!write_file_safely(folder / name, bytes, &error)) {
      throw AuthorError({(folder / name).string(), 0, ""}, "cannot write the file: " + error);
    }
  }
}

}  // namespace vorn2::authoring
