/*
 * Ties the launcher's command-line words to the fields of a LaunchOptions through CLI11, so that a
 * parse writes straight into the caller's object, which must live as long as `app` is parsed.
 * Fields whose option is not given keep the value they had, which lets a caller fill in defaults
 * beforehand. The options that stand in for playing (the save and library commands) are made to
 * exclude one another, so a successful parse leaves at most one of them set.
 */
#include "frontend/launcher/launch_options.h"

#include "frontend/common/command_line.h"

namespace vorn2 {

void add_launcher_options(CLI::App& app, LaunchOptions& options, const std::filesystem::path& settings_file) {
  set_usage(app, "vorn2-play [OPTION]... [GAME]...");
  // The default shown in the help is the value `options.display` holds at this moment, so a caller
  // that wants another default must set it before registering.
  app.add_option("--display", options.display,
                 "the display adapter: E (EGA), C (CGA), A (PC1512), T (Tandy) or H (Hercules), in either case")
      ->type_name("LETTER")
      ->transform(display_letter())
      ->capture_default_str()
      ->group(PLAYING_OPTIONS);
  // Without leading dashes the name makes a positional argument. It fills the same vector as
  // --data below.
  CLI::Option* game = app.add_option("GAME", options.data,
                                     "the game: a folder, a zip archive or a floppy image, then its further disks "
                                     "(default: the demo, or the chooser once other games were played)")
                          ->type_name("GAME")
                          ->group(PLAYING_OPTIONS);
  // Both spellings write `options.data`; the exclusion keeps one command line from using the two
  // together, where one list would replace the other.
  app.add_option("--data", options.data,
                 "the game, as GAME: a folder, a zip archive or a floppy image; again for each further disk")
      ->type_name("SOURCE")
      ->excludes(game)
      ->group(PLAYING_OPTIONS);
  app.add_option("--saves", options.saves, "the folder for saved games (default: under $XDG_DATA_HOME/vorn2/)")
      ->type_name("DIR")
      ->group(PLAYING_OPTIONS);
  app.add_option("--headless", options.script, "play a script without a window (see the headless guide)")
      ->type_name("SCRIPT")
      ->group(PLAYING_OPTIONS);
  add_play_options(app, options.host);
  CLI::Option* list = app.add_flag("--list-saves", options.list_saves,
                                   "print the saved games of the save folder (slot, chapter, persons met, date)")
                          ->group(SAVE_OPTIONS);
  // Exactly two words are taken, the slot and then the file, so a vector that is not empty has
  // both [0] and [1]. The slot is still unchecked text here.
  CLI::Option* out = app.add_option("--export-save", options.export_save,
                                    "copy saved game N out of the save folder into FILE (- for the standard output)")
                         ->type_name("N FILE")
                         ->expected(2)
                         ->group(SAVE_OPTIONS);
  CLI::Option* in =
      app.add_option("--import-save", options.import_save,
                     "copy FILE (- for the standard input), a saved game of 348 bytes, into slot N of the save folder")
          ->type_name("N FILE")
          ->expected(2)
          ->group(SAVE_OPTIONS);
  // --force without --export-save is a usage error, not a silent no-op.
  app.add_flag("--force", options.force, "let --export-save replace a file that is there")
      ->needs(out)
      ->group(SAVE_OPTIONS);
  CLI::Option* games =
      app.add_flag("--list-games", options.list_games, "print the games played so far and the demo (title, tab, path)")
          ->group(LIBRARY_OPTIONS);
  CLI::Option* forget =
      app.add_option("--forget-game", options.forget_game, "take the game at PATH out of the list of games")
          ->type_name("PATH")
          ->group(LIBRARY_OPTIONS);
  // CLI11 records an exclusion on both options, so each pair is stated once: five options make 4 +
  // 3 + 2 + 1 = 10 pairs. A further command of this kind needs a line against each of the others.
  list->excludes(out)->excludes(in)->excludes(games)->excludes(forget);
  out->excludes(in)->excludes(games)->excludes(forget);
  in->excludes(games)->excludes(forget);
  games->excludes(forget);
  app.description("Start a vorn2 game: GAME, the bundled demo, or one chosen from those played.");
  // The path is only shown in the help text; nothing is read from it here.
  app.footer(
      "Keys: the arrow keys, Home, End, PgUp and PgDn move the pointer (or the\n"
      "mouse), Enter, Space or a click chooses; A undoes, R replays, S saves,\n"
      "C restores, F1 and F2 music off and on, Esc quits. F11 or Alt+Enter full\n"
      "screen, F12 screenshot, Ctrl+- and Ctrl++ volume, Ctrl+M sound, Ctrl+H\n"
      "help, Ctrl+O options, Ctrl+L the saved games; the mouse at the bottom\n"
      "edge shows the commands; closing the window asks the game's quit prompt.\n"
      "\n"
      "Files: the settings in " +
      settings_file.string() +
      "\n"
      "(the command line wins over them, and they over what the window\n"
      "remembers in $XDG_STATE_HOME/vorn2/state.toml); saves in\n"
      "$XDG_DATA_HOME/vorn2/GAME-KEY/ (default ~/.local/share); screenshots in\n"
      "the pictures folder, under vorn2/.");
}

}  // namespace vorn2
