// The studio's extract of one data file, in memory: the input is one data file
// of the example game (see chosen_file), read through an engine session
// whose disk holds the example game with that file in its place, and
// decoded into sources as `vorn2-studio extract` decodes it: the texts, the
// story with what it needs of its sources, a picture file with what the
// story needs of it, a tune, the colour tables. No folder is read or
// written. Bad files must be refused with an AuthorError. The whole extract
// of a game folder, its sources written and built back, is
// game_extract_folder.
#include <map>
#include <memory>
#include <string>

#include "authoring/author_error.h"
#include "authoring/colour_tables.h"
#include "authoring/engine_session.h"
#include "authoring/game_builder.h"
#include "core/data_file_names.h"
#include "extract_colours.h"
#include "extract_pictures.h"
#include "extract_story.h"
#include "extract_texts.h"
#include "extract_tune.h"
#include "game_folder.h"
#include "generated_names.h"
#include "support/example_game.h"
#include "support/game_file_input.h"

namespace {

using namespace vorn2::fuzz;
namespace authoring = vorn2::authoring;
namespace studio = vorn2::studio;
using authoring::Bytes;

// A game's data files with one of them in place of the example's.
class Game {
 public:
  explicit Game(const ChosenFile& input) : files_(example_game().files) {
    files_[input.name] = Bytes(input.bytes.begin(), input.bytes.end());
    session_ = std::make_unique<authoring::EngineSession>(
        std::make_shared<vorn2::PackedFiles>("example", std::map<std::string, Bytes>(files_)));
  }

  const Bytes& file(const std::string& name) const { return files_.at(name); }
  authoring::EngineSession& session() { return *session_; }

  // The chapter's story tables and what they need of the sources.
  studio::StoryNeeds needs(int chapter) {
    return studio::story_needs(
        authoring::decode_story(*session_, file(vorn2::with_digit(vorn2::STORY_DATA_FILE, chapter))).tables, chapter);
  }

  // The texts of a chapter, the common texts loaded first as a game has them.
  studio::TextFileContents chapter_texts(int chapter) {
    studio::read_common_texts(*session_, file(std::string(vorn2::COMMON_TEXTS_FILE)));
    return studio::read_chapter_texts(*session_, chapter, file(vorn2::with_digit(vorn2::CHAPTER_TEXTS_FILE, chapter)));
  }

  studio::ExtractedPictures pictures(int chapter, const studio::StoryNeeds& needs) {
    const std::string name = vorn2::with_digit(vorn2::PICTURES_FILE, chapter);
    return studio::extract_pictures(*session_, name, chapter, file(name), studio::PictureFileKind::Chapter,
                                    needs.referenced, needs.persons, needs.animations > 0);
  }

 private:
  std::map<std::string, Bytes> files_;
  std::unique_ptr<authoring::EngineSession> session_;
};

void texts(Game& game, int chapter) {
  const studio::TextFileContents texts = game.chapter_texts(chapter);
  std::vector<std::string> names;
  for (std::size_t t = 1; t <= texts.messages.size(); ++t) names.push_back(studio::text_name(static_cast<int>(t)));
  studio::text_source(texts.messages, names, "");
}

void story(Game& game, int chapter, const std::string& name) {
  const Bytes tables = authoring::decode_story(game.session(), game.file(name)).tables;
  const studio::StoryNeeds needs = studio::story_needs(tables, chapter);
  studio::StoryFacts facts{
      chapter, static_cast<int>(game.chapter_texts(chapter).messages.size()), studio::highest_story_flag(tables), {}};
  for (const auto& [slot, picture] : game.pictures(chapter, needs).pictures) {
    facts.pictures[slot] = {picture.width, picture.height};
  }
  studio::story_source(tables, needs, facts);
}

void extract(Game& game, const std::string& name) {
  if (name.size() == 1) {
    std::map<char, Bytes> colours;
    for (const char letter : authoring::ADAPTER_LETTERS) colours[letter] = game.file(std::string(1, letter));
    studio::extract_colours(colours);
    return;
  }
  if (name == vorn2::COMMON_TEXTS_FILE) {
    studio::text_source(studio::read_common_texts(game.session(), game.file(name)).messages,
                        authoring::COMMON_TEXT_NAMES, "");
    return;
  }
  if (name == vorn2::TITLE_PICTURE_FILE) {
    studio::extract_pictures(game.session(), name, 0, game.file(name), studio::PictureFileKind::Title, {}, 0, false);
    return;
  }
  const int d = studio::data_file_chapter(name).value();
  if (name == vorn2::with_digit(vorn2::CHAPTER_TEXTS_FILE, d)) {
    texts(game, d);
  } else if (name == vorn2::with_digit(vorn2::STORY_DATA_FILE, d)) {
    story(game, d, name);
  } else if (name == vorn2::with_digit(vorn2::PRESENTATION_FILE, d)) {
    studio::extract_pictures(game.session(), name, d, game.file(name), studio::PictureFileKind::Presentation, {}, 0,
                             false);
  } else if (name == vorn2::with_digit(vorn2::PICTURES_FILE, d)) {
    game.pictures(d, game.needs(d));
  } else if (name == vorn2::with_digit(vorn2::TUNE_FILE, d)) {
    studio::extract_tune(game.file(name));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ChosenFile input = chosen_file({data, size});
  // Extract refuses a file longer than the engine reads before decoding it.
  if (input.bytes.size() > studio::engine_read_limit(input.name)) return 0;
  Game game(input);
  try {
    extract(game, input.name);
  } catch (const authoring::AuthorError&) {
  }
  return 0;
}
