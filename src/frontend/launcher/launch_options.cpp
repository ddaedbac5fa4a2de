#include "frontend/launcher/launch_options.h"

#include "frontend/common/command_line.h"

namespace vorn2 {

void add_launcher_options(CLI::App& app, LaunchOptions& options, const std::filesystem::path& settings_file) {
  set_usage(app, "vorn2-play [OPTION]...");
  app.add_option("--display", options.display,
                 "the display adapter: E (EGA), C (CGA), A (PC1512), T (Tandy) or H (Hercules), in either case")
      ->type_name("LETTER")
      ->transform(display_letter())
      ->capture_default_str()
      ->group(PLAYING_OPTIONS);
  app.add_option("--data", options.data,
                 "the game: a folder, a zip archive or a floppy image; again for each further disk "
                 "(default: the bundled demo game)")
      ->type_name("SOURCE")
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
  app.add_flag("--force", options.force, "let --export-save replace a file that is there")
      ->needs(out)
      ->group(SAVE_OPTIONS);
  list->excludes(out)->excludes(in);
  out->excludes(in);
  app.description("Start a vorn2 game: the bundled demo game, or the game folder of --data.");
  app.footer(
      "Keys: the arrow keys, Home, End, PgUp and PgDn move the pointer (or the\n"
      "mouse), Enter, Space or a click chooses; A undoes, R replays, S saves,\n"
      "C restores, F1 and F2 music off and on, Esc quits. F11 or Alt+Enter full\n"
      "screen, F12 screenshot, Ctrl+- and Ctrl++ volume, Ctrl+L the saved games;\n"
      "closing the window asks the game's quit prompt.\n"
      "\n"
      "Files: the settings in " +
      settings_file.string() +
      "\n"
      "(the command line wins); saves and screenshots in\n"
      "$XDG_DATA_HOME/vorn2/GAME-KEY/ (default ~/.local/share).");
}

}  // namespace vorn2
