#include "frontend/launcher/launch_options.h"

#include "frontend/common/command_line.h"

namespace vorn2 {

void add_launcher_options(CLI::App& app, LaunchOptions& options, const std::filesystem::path& settings_file) {
  set_usage(app, "Usage: vorn2-play [OPTIONS] [GAME]");
  app.add_option("--display", options.display, "display adapter: E (EGA), C (CGA), A (PC1512), T (Tandy), H (Hercules)")
      ->type_name("LETTER")
      ->check(one_of({"E", "C", "A", "T", "H"}))
      ->capture_default_str();
  CLI::Option* game =
      app.add_option("GAME", options.data,
                     "the game's folder (default: the demo, or the chooser once other games were played)")
          ->type_name("GAME");
  app.add_option("--data", options.data, "game folder, as GAME (default: the bundled demo game)")
      ->type_name("DIR")
      ->excludes(game);
  app.add_option("--saves", options.saves, "folder for saved games (default: under $XDG_DATA_HOME/vorn2/)")
      ->type_name("DIR");
  app.add_option("--headless", options.script, "play a script without a window (see the headless guide)")
      ->type_name("SCRIPT");
  add_play_options(app, options.host);
  CLI::Option* list = app.add_flag("--list-saves", options.list_saves,
                                   "print the saved games of the save folder (slot, chapter, persons met, date)");
  CLI::Option* out =
      app.add_option("--export-save", options.export_save, "copy saved game N out of the save folder into FILE")
          ->type_name("N FILE")
          ->expected(2);
  CLI::Option* in = app.add_option("--import-save", options.import_save,
                                   "copy FILE, a saved game of 348 bytes, into slot N of the save folder")
                        ->type_name("N FILE")
                        ->expected(2);
  CLI::Option* games =
      app.add_flag("--list-games", options.list_games, "print the games played so far and the demo (title, tab, path)");
  CLI::Option* forget =
      app.add_option("--forget-game", options.forget_game, "take the game at PATH out of the list of games")
          ->type_name("PATH");
  list->excludes(out)->excludes(in)->excludes(games)->excludes(forget);
  out->excludes(in)->excludes(games)->excludes(forget);
  in->excludes(games)->excludes(forget);
  games->excludes(forget);
  app.footer(
      "Keys: the arrow keys, Home, End, PgUp and PgDn move the pointer (or the mouse), Enter or Space or a click\n"
      "chooses; A undoes, R replays, S saves, C restores, F1 music, Esc quits. F11 full screen, F12 screenshot,\n"
      "Ctrl+- and Ctrl++ volume, Ctrl+M sound, Ctrl+H help, Ctrl+O options, Ctrl+L the saved games;\n"
      "the mouse at the bottom edge shows the commands; closing the window asks the game's quit prompt.\n"
      "Files: settings in " +
      settings_file.string() +
      " (the command line wins over it, and it over what the window remembers in\n"
      "$XDG_STATE_HOME/vorn2/state.toml); saves in $XDG_DATA_HOME/vorn2/GAME-KEY/ (default ~/.local/share);\n"
      "screenshots in the pictures folder, under vorn2/.");
}

}  // namespace vorn2
