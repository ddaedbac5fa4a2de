/*
 * Gives hosts and tools a narrow way into the engine: one Game owns one Engine, runs the program
 * on it, and answers questions by reading the engine's variables at the moment of asking. Running
 * ends by a thrown ProgramExit, which Game::run turns into a status; a host's callbacks may throw
 * it too, and title_page uses that to stop a private run once it has its picture. The other
 * functions work on files or text without a running program. Messages are decoded twice here, from
 * the engine's loaded text block for on_message and from a file's raw bytes for chapter_heading,
 * so both decoders must agree on the control codes.
 */
#include "game/game.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/data_file_names.h"
#include "core/engine.h"
#include "core/story_records.h"
#include "display/font.h"
#include "display/font_characters.h"
#include "display/screen.h"
#include "files/data_files.h"
#include "game/state_json.h"
#include "input/pointer.h"
#include "platform/clock.h"
#include "platform/dos_names.h"
#include "platform/file_bytes.h"
#include "platform/host.h"
#include "platform/video_card.h"
#include "startup/program.h"
#include "text/messages.h"

namespace vorn2 {

PointerReach pointer_reach() { return {{POINTER_ROW_MIN, POINTER_COLUMN_MIN}, {POINTER_ROW_MAX, POINTER_COLUMN_MAX}}; }

std::optional<PointerCell> cell_at(int x, int y, int width, int height) {
  // A 640-pixel picture shows each logical pixel twice over.
  if (height != SCREEN_HEIGHT || (width != SCREEN_WIDTH && width != 2 * SCREEN_WIDTH)) return std::nullopt;
  // The bounds are tested in the picture's own pixels, so this has to come before x is halved. In
  // a 640-pixel picture, x 639 becomes 319 and then column 39, and y 199 gives row 24.
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  if (width != SCREEN_WIDTH) x /= 2;
  return PointerCell{static_cast<std::int16_t>(y / CELL_SIZE), static_cast<std::int16_t>(x / CELL_SIZE)};
}

Game::Game(Machine& machine) : engine_(std::make_unique<Engine>(machine)) {}

Game::~Game() = default;

int Game::run(std::span<const std::string> args, std::optional<int> first_chapter) {
  try {
    // The exit may be thrown from deep inside the program or from a host's callback. Exceptions of
    // other types pass through to the caller.
    run_program(*engine_, args, first_chapter);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

std::optional<PointerCell> Game::choice_pointer() const {
  const GameState& g = engine_->game;
  if (engine_->display.pointer_shown == 0 || prompt_showing() || replay_showing()) return std::nullopt;
  return PointerCell{g.pointer_row, g.pointer_column};
}

bool Game::prompt_showing() const { return engine_->game.prompt_active != 0; }
bool Game::replay_showing() const { return engine_->game.replay_active != 0; }
bool Game::title_showing() const { return engine_->game.title_phase != 0; }
int Game::chapter() const { return engine_->game.chapter; }
std::string Game::state_json() const { return vorn2::state_json(*engine_); }
bool Game::music_playing() const { return engine_->music.music_playing != 0; }

namespace {

// Message n as text: its glyphs as the characters they stand for, a new line
// or a move of the text cursor as a line break, colours left out.
std::string message_text(Engine& e, int n) {
  std::string text;
  // Adds a break only between pieces of text: none at the start, and one where a new line and a
  // cursor move follow each other.
  const auto line_break = [&text] {
    if (!text.empty() && text.back() != '\n') text += '\n';
  };
  // Messages are numbered from 1 but indexed from 0. The block's size bounds the scan if no end
  // code turns up.
  for (int at = e.text.message_index[n - 1]; at < TEXT_BLOCK_BYTES;) {
    const std::uint8_t b = text_byte(e, static_cast<std::uint16_t>(at++));
    if (b == CODE_END) break;
    if (b == CODE_NEW_LINE || b == CODE_POSITION) line_break();
    // A colour code is followed by one operand byte and a position code by two. They are stepped
    // over here, or they would be read as glyphs or even as an end code.
    if (b == CODE_COLOUR) at += 1;
    if (b == CODE_POSITION) at += 2;
    if (b == CODE_NEW_LINE || b == CODE_COLOUR || b == CODE_POSITION) continue;
    if (const std::optional<std::string> c = font_character(b)) text += *c;
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

void Game::on_message(std::function<void(const std::string&)> shown) {
  Engine& e = *engine_;
  // The callback holds a reference to the engine, which stays in place for as long as this Game
  // owns it. A later call replaces the earlier callback, and messages with no readable text are
  // not reported.
  e.message_shown = [&e, shown = std::move(shown)](int n) {
    const std::string text = message_text(e, n);
    if (!text.empty()) shown(text);
  };
}

std::vector<std::string> program_arguments(char letter) { return {std::string(1, letter), LAUNCHER_MARKER}; }

std::string launcher_marker() { return LAUNCHER_MARKER; }

namespace {

// The bytes of a file of a game source, read from the disk when it is a
// folder's.
std::string source_file_bytes(const SourceFile& file) {
  if (!file.path) return {file.bytes.begin(), file.bytes.end()};
  // A file that cannot be read counts as an empty one, so game_title goes on to the next source
  // and chapter_heading finds no message.
  const std::vector<std::uint8_t> bytes = read_file_bytes(*file.path).value_or(std::vector<std::uint8_t>{});
  return {bytes.begin(), bytes.end()};
}

}  // namespace

std::string game_title(const std::vector<std::shared_ptr<const GameSource>>& sources) {
  for (const std::shared_ptr<const GameSource>& source : sources) {
    if (const auto file = source->find(GAME_TITLE_FILE)) {
      const std::string bytes = source_file_bytes(*file);
      // Only the first line is the title. If it is empty, the search goes on to the next source.
      if (const std::string line = bytes.substr(0, bytes.find('\n')); !line.empty()) return line;
    }
  }
  // The fallback needs at least one source in the list.
  const std::filesystem::path& first = sources.front()->where();
  std::error_code ec;
  // Resolving the path gives a folder passed as "." a name of its own. If that fails, the path is
  // used as it was given.
  const std::filesystem::path where = std::filesystem::weakly_canonical(first, ec);
  const std::filesystem::path named = ec ? first : where;
  // A folder keeps its whole name, dots included, while a file loses its extension: "game.v2"
  // stays as it is for a folder but becomes "game" for a file.
  return std::filesystem::is_directory(named, ec) ? named.filename().string() : named.stem().string();
}

std::vector<std::string> game_file_names(char letter) {
  std::vector<std::string> names{colour_tables_file(letter)};
  for (const std::string_view name : {COMMON_TEXTS_FILE, TITLE_PICTURE_FILE, STORY_DATA_FILE, CHAPTER_TEXTS_FILE,
                                      PRESENTATION_FILE, PICTURES_FILE, TUNE_FILE}) {
    names.emplace_back(name);
  }
  return names;
}

std::string saved_game_file(int digit) { return slot_file_name(digit); }

std::size_t saved_game_size() { return SAVED_GAME_BYTES; }

std::optional<SavedGameSummary> saved_game_summary(std::span<const std::uint8_t> file) {
  // The exact size is the only test of validity here, and it has to come before the reads at fixed
  // offsets below.
  if (file.size() != SAVED_GAME_BYTES) return std::nullopt;
  const std::uint8_t* b = file.data();
  // The chapter is stored low byte first and counted from 0, so the bytes 2 and 0 give chapter 3.
  SavedGameSummary summary{(b[SAVED_CHAPTER_OFFSET] | b[SAVED_CHAPTER_OFFSET + 1] << 8) + 1, 0};
  for (int p = 0; p < PERSON_COUNT; ++p) {
    if (PersonRecord{{b + SAVED_PERSON_TABLE_OFFSET + p * PERSON_SIZE}}.met() != 0) ++summary.persons_met;
  }
  return summary;
}

namespace {

// The bytes of message `number` (1..) of a text file, without its end code.
std::optional<std::string> message_bytes(const std::string& file, int number) {
  if (file.size() < DATA_FILE_HEADER_BYTES) return std::nullopt;
  std::size_t at = DATA_FILE_HEADER_BYTES;
  // Messages have no index here, so they are counted from one end code to the next. An empty
  // message still counts and is returned as an empty string, and a last message without an end
  // code runs to the end of the file.
  for (int n = 1; at < file.size(); ++n) {
    const std::size_t end = file.find(static_cast<char>(CODE_END), at);
    if (n == number) return file.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return std::nullopt;
}

// The characters of a message's first placed text, its lines joined by spaces.
std::string first_placed_text(const std::string& message) {
  std::string text;
  for (std::size_t at = 0; at < message.size(); ++at) {
    const auto code = static_cast<std::uint8_t>(message[at]);
    if (code == CODE_COLOUR) {
      // The loop's own step passes the code itself, so only the operands are skipped here: one
      // byte for a colour, two for a position.
      ++at;
    } else if (code == CODE_POSITION) {
      // A position code before any text is just the placing of that text; one after it begins a
      // second text, which is left out. "ONE", a new line, "TWO", then a position code gives "ONE
      // TWO".
      if (!text.empty()) break;
      at += 2;
    } else if (code == CODE_NEW_LINE) {
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else if (const auto c = font_character(code)) {
      text += *c;
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A host that lets the program run until it waits at the title page, and
// keeps the picture then.
class TitleCatcher final : public Host {
 public:
  explicit TitleCatcher(const Game& game) : game_(game) {}
  void idle(Machine& m) override {
    // Both conditions must hold before the picture is taken: the title phase is on and the title
    // picture's file has been read.
    if (game_.title_showing() && title_read_) {
      picture = m.video->render();
      throw ProgramExit{0};
    }
    // The limit ends a run that never reaches the title: the 101st idle call that takes no picture
    // throws. Until then each call moves the machine's clock on by a tick, so that time passes for
    // the program.
    if (++idles_ > IDLE_LIMIT) throw ProgramExit{1};
    m.advance(TICK_CYCLES);
  }
  // A missing file would wait at the disk-error prompt for keys no one presses.
  void file_access(Machine&, std::string_view name, FileAccess, bool done) override {
    if (!done) throw ProgramExit{1};
    if (same_dos_name(name, TITLE_PICTURE_FILE)) title_read_ = true;
  }
  std::optional<RgbImage> picture;

 private:
  static constexpr int IDLE_LIMIT = 100;
  const Game& game_;
  bool title_read_ = false;
  int idles_ = 0;
};

}  // namespace

std::optional<std::string> chapter_heading(const GameSource& game, int chapter) {
  const auto file = game.find(COMMON_TEXTS_FILE);
  // Chapter n's heading is message n of the common texts, so the chapter must also be a valid
  // message number.
  if (!file || chapter < 1 || chapter > COMMON_MESSAGES) return std::nullopt;
  const auto message = message_bytes(source_file_bytes(*file), chapter);
  if (!message) return std::nullopt;
  std::string text = first_placed_text(*message);
  if (text.empty()) return std::nullopt;
  return text;
}

std::optional<RgbImage> title_page(const std::vector<std::shared_ptr<const GameSource>>& sources, char letter) {
  std::string scratch = (std::filesystem::temp_directory_path() / "vorn2-title-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so scratch holds the real folder name
  // from here on.
  if (!::mkdtemp(scratch.data())) return std::nullopt;
  std::optional<RgbImage> picture;
  {
    // This block destroys the machine and the game before their save folder is removed. The
    // catcher refers to the game, and the machine points to the catcher, so all three must last
    // through the run.
    MachineConfig config;
    config.game_sources = sources;
    config.save_folder = scratch;
    config.video_card = video_card_for_letter(letter);
    Machine machine(config);
    Game game(machine);
    TitleCatcher catcher(game);
    machine.host = &catcher;
    // The exit status is not needed: an empty picture already tells that the title was not
    // reached.
    game.run(program_arguments(letter));
    picture = std::move(catcher.picture);
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return picture;
}

namespace {

// An accented capital as French print writes it where capitals have no
// accents, for a font that lacks it; the character itself otherwise.
char32_t unaccented_capital(char32_t c) {
  // The two strings are matched by position and must stay equal in length and order: Ç, at index
  // 3, gives the C at index 3.
  constexpr std::u32string_view ACCENTED = U"ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜ";
  constexpr std::u32string_view PLAIN = U"AAACEEEEIIOOUUU";
  const std::size_t at = ACCENTED.find(c);
  return at == std::u32string_view::npos ? c : PLAIN[at];
}

}  // namespace

std::string font_text(std::string_view text) {
  std::string codes;
  for (std::size_t at = 0; at < text.size();) {
    // next_utf8 has to move `at` forward, since the loop has no step of its own. Text it cannot
    // decode becomes '?'.
    const std::optional<char32_t> c = next_utf8(text, at);
    std::optional<std::uint8_t> code = c ? font_code(*c) : std::nullopt;
    // The accented form is tried first, so the accent is lost only where the font has no glyph for
    // it. Each decoded character yields one code.
    if (c && !code) code = font_code(unaccented_capital(*c));
    codes += static_cast<char>(code.value_or('?'));
  }
  return codes;
}

std::array<std::uint8_t, 8> font_glyph(unsigned char code) {
  // The difference is kept as an int so that a code below the font's first one turns negative and
  // is caught by the range test. Glyphs lie end to end, eight bytes each: glyph 2 starts at byte
  // 16.
  int glyph = code - FONT_FIRST_CODE;
  if (glyph < 0 || glyph >= FONT_GLYPH_COUNT) glyph = '?' - FONT_FIRST_CODE;
  std::array<std::uint8_t, 8> rows{};
  std::copy_n(FONT.begin() + glyph * 8, 8, rows.begin());
  return rows;
}

}  // namespace vorn2
