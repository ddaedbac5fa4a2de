#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_source.h"
#include "platform/machine.h"

// What the hosts and tools may know of the program and its files: the one
// header of the engine they include besides the platform's.
namespace vorn2 {

struct Engine;

// A cell of the logical screen (40 columns by 25 rows of 8 x 8 pixels), where
// the game's pointer stands.
struct PointerCell {
  std::int16_t row = 0;
  std::int16_t column = 0;
  bool operator==(const PointerCell&) const = default;
};

// The cells the pointer can reach: from `first` to `last`, row and column.
struct PointerReach {
  PointerCell first;
  PointerCell last;
};
PointerReach pointer_reach();

// The logical cell under pixel x, y of the program's picture as an adapter
// shows it, `width` x `height` pixels (320 or 640 by 200); nothing for a
// pixel outside it or a picture of another size.
std::optional<PointerCell> cell_at(int x, int y, int width, int height);

// The program on a simulated PC, and what a host may know of it as it runs.
class Game {
 public:
  explicit Game(Machine& machine);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Runs the program with its own arguments (display letter, launcher marker)
  // until it ends; its exit status. `first_chapter` is an author's start at a
  // chapter (0 included), past the title page.
  int run(std::span<const std::string> args, std::optional<int> first_chapter = std::nullopt);

  // Where the pointer stands while the game shows it for a choice of the
  // player's; nothing while it is hidden, at a prompt, or during a replay
  // (whose pauses take the cursor keys as its speed).
  std::optional<PointerCell> choice_pointer() const;
  // A prompt (save, restore, quit, undo, a missing disk) waits for its key.
  bool prompt_showing() const;
  bool replay_showing() const;
  // The title page, before the first chapter begins.
  bool title_showing() const;
  // The chapter being played, counted from 0.
  int chapter() const;
  // The state as one JSON object, as the headless "state" command writes it.
  std::string state_json() const;
  // The game's music plays.
  bool music_playing() const;
  // `shown` is told each message the program shows (a chapter heading, what
  // a person says, a prompt) as text, its lines joined by newlines, for a
  // host that reads the texts out; the program is none the wiser.
  void on_message(std::function<void(const std::string&)> shown);

 private:
  std::unique_ptr<Engine> engine_;
};

// The program's own arguments for display `letter`, as the launcher gives them.
std::vector<std::string> program_arguments(char letter);
// The marker the second of them begins with.
std::string launcher_marker();

// The game's name: the title file vorn2-studio writes into a game folder,
// found in its sources in order, else the name of the first source's folder
// (or of its archive or image, without the extension).
std::string game_title(const std::vector<std::shared_ptr<const GameSource>>& sources);

// The files a game folder must hold for the game to start on display
// `letter`: its colour tables, the common texts, the title page, chapter 0.
std::vector<std::string> game_file_names(char letter);

// The saved games' slots, by digit 0 to 9, and the name of a slot's file in
// the save folder.
inline constexpr int SLOT_COUNT = 10;
std::string saved_game_file(int digit);
// The size of a saved game's file.
std::size_t saved_game_size();

// What a saved game's file holds, as far as a player cares.
struct SavedGameSummary {
  int chapter = 0;  // counted from 1, as the game's headings count
  int persons_met = 0;
};
// The summary of a saved game's bytes; nothing when they are not a saved game.
std::optional<SavedGameSummary> saved_game_summary(std::span<const std::uint8_t> file);

// The heading the game gives chapter `chapter` (counted from 1) in its
// common texts, as UTF-8 on one line: the first text placed on the screen,
// its lines joined by spaces; nothing when the game has no such text.
std::optional<std::string> chapter_heading(const GameSource& game, int chapter);

// The game's title page on display `letter`, as the adapter shows it: the
// program run on a machine of its own, in a scratch save folder, until it
// waits at the title; nothing when it never gets there.
std::optional<RgbImage> title_page(const std::vector<std::shared_ptr<const GameSource>>& sources, char letter);

// UTF-8 text as the codes of the program's font, '?' for a character the
// font lacks; what font_glyph takes.
std::string font_text(std::string_view text);

// The eight rows of the program's glyph for character `code`, bit 7 leftmost;
// '?' for a code its font lacks. Hosts write their own lines with it.
std::array<std::uint8_t, 8> font_glyph(unsigned char code);

}  // namespace vorn2
