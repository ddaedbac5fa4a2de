#include "game_builder.h"

#include <algorithm>
#include <fstream>

#include "author_error.h"
#include "colour_tables.h"
#include "data_header.h"
#include "flag_names.h"
#include "frame_encoder.h"
#include "picture_file.h"
#include "png_image.h"
#include "story_compiler.h"
#include "story_packer.h"
#include "text_file.h"
#include "tune_compiler.h"

namespace vorn2::authoring {

namespace {

namespace fs = std::filesystem;

constexpr int COMMON_TEXT_LIMIT = 2000;
constexpr int CHAPTER_TEXT_LIMIT = 6000;
constexpr int CHAPTER_TEXTS = 111;
constexpr int SCENE_HEIGHT = 144;
constexpr int PANEL_HEIGHT = 56;

// The common texts by their message numbers 1-11.
const std::vector<std::string> COMMON_TEXT_NAMES{"chapter_0", "chapter_1", "chapter_2", "chapter_3",
                                                 "chapter_4", "chapter_5", "chapter_6", "after_title",
                                                 "spare",     "slot_done", "slot_prompt"};

struct Builder {
  fs::path source;
  BuildOptions options;
  BuiltGame game;

  void add(const std::string& name, std::vector<std::uint8_t> bytes, int used, int limit) {
    game.report.push_back(name + ": " + std::to_string(used) + " of " + std::to_string(limit) + " bytes");
    game.files[name] = std::move(bytes);
  }

  fs::path required(const fs::path& file) const {
    if (!fs::exists(file)) throw AuthorError({file.string(), 0, ""}, "missing: the game needs this file");
    return file;
  }

  // A frame from a picture file, fitted when asked.
  std::vector<std::uint8_t> frame(Image image, const std::string& file) {
    if (options.fit) {
      const int fitted = fit_cells(image);
      if (fitted > 0) game.report.push_back(file + ": " + std::to_string(fitted) + " cells fitted to two colours");
    }
    return encode_frame(image, file);
  }

  Image picture_of_size(const fs::path& file, int width, int height, bool exact) {
    Image image = read_indexed_png(required(file));
    const bool fits = exact ? image.width == width && image.height == height
                            : image.width <= width && image.height <= height;
    if (!fits) {
      throw AuthorError({file.string(), 0, "size"}, "is " + std::to_string(image.width) + " x " +
                                                        std::to_string(image.height) + "; it must be " +
                                                        (exact ? "" : "at most ") + std::to_string(width) + " x " +
                                                        std::to_string(height));
    }
    return image;
  }

  void picture_file(const std::string& name, const std::vector<std::vector<std::uint8_t>>& frames, const fs::path& file) {
    std::vector<std::uint8_t> bytes = build_picture_file(frames, file.string());
    const int used = static_cast<int>(bytes.size()) - DATA_HEADER_BYTES;
    add(name, std::move(bytes), used, PICTURE_FILE_LIMIT);
  }

  std::vector<std::uint8_t> texts(const std::vector<SourceText>& sources, const fs::path& file) {
    std::vector<std::uint8_t> bytes;
    for (const SourceText& text : sources) {
      const std::vector<std::uint8_t> message = encode_message(text.lines, file.string(), text.name);
      bytes.insert(bytes.end(), message.begin(), message.end());
    }
    return bytes;
  }

  void text_file(const std::string& name, const std::vector<std::uint8_t>& content, int limit, const fs::path& file) {
    if (static_cast<int>(content.size()) > limit) {
      throw AuthorError({file.string(), 0, ""}, "the texts take " + std::to_string(content.size()) +
                                                    " bytes; the limit is " + std::to_string(limit));
    }
    add(name, with_data_header(content), static_cast<int>(content.size()), limit);
  }

  void common_texts() {
    const fs::path file = required(source / "common.txt");
    const std::vector<SourceText> sources = read_text_file(file);
    std::vector<SourceText> ordered(COMMON_TEXT_NAMES.size());
    for (std::size_t n = 0; n < COMMON_TEXT_NAMES.size(); ++n) ordered[n].name = COMMON_TEXT_NAMES[n];
    for (const SourceText& text : sources) {
      const auto found = std::find(COMMON_TEXT_NAMES.begin(), COMMON_TEXT_NAMES.end(), text.name);
      if (found == COMMON_TEXT_NAMES.end()) {
        throw AuthorError({file.string(), text.line, text.name},
                          "unknown common text; they are chapter_0 to chapter_6, after_title, spare, slot_done and "
                          "slot_prompt");
      }
      ordered[static_cast<std::size_t>(found - COMMON_TEXT_NAMES.begin())] = text;
    }
    text_file("pretext.bin", texts(ordered, file), COMMON_TEXT_LIMIT, file);
  }

  void chapter(int n, const std::map<std::string, int>& flags) {
    const std::string d = std::to_string(n);
    const fs::path folder = source / ("chapter" + d);

    const fs::path texts_path = required(folder / "texts.txt");
    const std::vector<SourceText> sources = read_text_file(texts_path);
    if (static_cast<int>(sources.size()) > CHAPTER_TEXTS) {
      const SourceText& extra = sources[CHAPTER_TEXTS];
      throw AuthorError({texts_path.string(), extra.line, extra.name},
                        std::to_string(sources.size()) + " texts; a chapter has at most " + std::to_string(CHAPTER_TEXTS));
    }
    std::map<std::string, int> text_numbers;
    for (std::size_t t = 0; t < sources.size(); ++t) text_numbers[sources[t].name] = static_cast<int>(t) + 1;
    text_file("texte" + d + ".bin", texts(sources, texts_path), CHAPTER_TEXT_LIMIT, texts_path);

    const fs::path story_path = required(folder / "story.toml");
    const ChapterStory story = compile_chapter_story(story_path, {n, &flags, &text_numbers});
    const std::vector<std::uint8_t> stream = pack_story_stream(story.tables);
    if (static_cast<int>(stream.size()) > STORY_STREAM_LIMIT) {
      throw AuthorError({story_path.string(), 0, ""}, "the story data packs to " + std::to_string(stream.size()) +
                                                          " bytes; the limit is " + std::to_string(STORY_STREAM_LIMIT));
    }
    add("str" + d + ".dat", stream, static_cast<int>(stream.size()), STORY_STREAM_LIMIT);
    game.report.push_back("chapter " + d + ": " + std::to_string(story.persons) + " persons, " +
                          std::to_string(story.etats) + " etats, " + std::to_string(story.animations) +
                          " animations, " + std::to_string(sources.size()) + " texts");

    const fs::path scene = folder / "scene.png";
    const fs::path panel = folder / "panel.png";
    picture_file("prese" + d + ".bin",
                 {frame(picture_of_size(scene, FRAME_MAX_WIDTH, SCENE_HEIGHT, true), scene.string()),
                  frame(picture_of_size(panel, FRAME_MAX_WIDTH, PANEL_HEIGHT, false), panel.string())},
                 scene);

    std::vector<std::vector<std::uint8_t>> frames;
    for (const auto& source_frame : story.frames) {
      frames.push_back(source_frame ? frame(source_frame->image, source_frame->file) : std::vector<std::uint8_t>{});
    }
    while (!frames.empty() && frames.back().empty()) frames.pop_back();
    picture_file("image" + d + ".bin", frames, story_path);

    const std::vector<std::uint8_t> tune = compile_tune_file(required(folder / "tune.txt"));
    add("music" + d + ".bin", with_data_header(tune), static_cast<int>(tune.size()), TUNE_LIMIT);
  }
};

}  // namespace

BuiltGame build_game(const fs::path& source, const BuildOptions& options) {
  Builder b{source, options, {}};
  const std::map<std::string, int> flags = game_flag_names(b.required(source / "game.toml"));
  b.common_texts();
  const fs::path title = source / "title.png";
  b.picture_file("garde0.bin", {b.frame(b.picture_of_size(title, FRAME_MAX_WIDTH, FRAME_MAX_HEIGHT, true), title.string())},
                 title);
  for (const auto& [letter, bytes] : compile_colour_tables(b.required(source / "colours.toml"))) {
    b.add(std::string(1, letter), bytes, COLOUR_TABLE_FILE_BYTES, COLOUR_TABLE_FILE_BYTES);
  }
  b.required(source / "chapter0");
  int chapters = 0;
  while (fs::is_directory(source / ("chapter" + std::to_string(chapters)))) ++chapters;
  if (chapters > LAST_CHAPTER + 1) {
    throw AuthorError({(source / ("chapter" + std::to_string(chapters - 1))).string(), 0, ""},
                      std::to_string(chapters) + " chapters; a game has at most 7 (chapter0 to chapter6)");
  }
  for (int n = 0; n < chapters; ++n) b.chapter(n, flags);
  return std::move(b.game);
}

void write_game(const BuiltGame& game, const fs::path& folder) {
  fs::create_directories(folder);
  for (const auto& [name, bytes] : game.files) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw AuthorError({(folder / name).string(), 0, ""}, "cannot write the file");
  }
}

}  // namespace vorn2::authoring
