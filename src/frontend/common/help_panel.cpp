/*
 * Builds the text of the help panel, one string a line, in the player's language. help_lines puts
 * the keys of the game first, adds the section of the window or of the page, and ends with how to
 * close the panel. Each text is a French and English pair from which in() picks one, so both
 * languages always have the same number of lines.
 */
#include "frontend/common/help_panel.h"

namespace vorn2 {

// help_lines spells these keys out again in its host sections, so a change here has to be made
// there too.
std::string help_key(HelpHost host) { return host == HelpHost::Window ? "Ctrl+H" : "Alt+H"; }

std::vector<std::string> help_lines(Language l, HelpHost host) {
  std::vector<std::string> lines{
      in(l, "Aide", "Help"),
      "",
      in(l, "Le jeu", "The game"),
      in(l, "  Flèches, Origine, Fin, PgPréc, PgSuiv : le pointeur", "  Arrows, Home, End, PgUp, PgDn: the pointer"),
      in(l, "  Entrée, Espace ou un clic : choisir", "  Enter, Space or a click: choose"),
      in(l, "  S sauver, C charger, A annuler, R rejouer", "  S save, C restore, A undo, R replay"),
      in(l, "  F1 la musique, Échap quitter", "  F1 music, Esc quit"),
      "",
  };
  // Only the window section lists volume, screenshot and full screen keys; HelpHost::Page takes
  // the else branch.
  if (host == HelpHost::Window) {
    lines.insert(lines.end(),
                 {
                     in(l, "La fenêtre", "The window"),
                     in(l, "  Ctrl+H cette aide, Ctrl+O les options", "  Ctrl+H this help, Ctrl+O options"),
                     in(l, "  Ctrl+L les parties sauvées", "  Ctrl+L the saved games"),
                     in(l, "  F11 ou Alt+Entrée plein écran", "  F11 or Alt+Enter full screen"),
                     in(l, "  F12 capture d'écran", "  F12 screenshot"),
                     in(l, "  Ctrl+- et Ctrl++ le volume, Ctrl+M le son", "  Ctrl+- and Ctrl++ volume, Ctrl+M sound"),
                     in(l, "  Souris en bas : les commandes", "  Mouse to the bottom: the commands"),
                 });
  } else {
    lines.insert(lines.end(),
                 {
                     in(l, "La page", "The page"),
                     in(l, "  Alt+H cette aide", "  Alt+H this help"),
                     in(l, "  Les boutons sous l'image : les commandes", "  The buttons below: the commands"),
                 });
  }
  // Added after either section; the empty string is the blank line before it.
  lines.insert(lines.end(), {"", in(l, "Une touche ou un clic ferme l'aide.", "Any key or click closes the help.")});
  return lines;
}

}  // namespace vorn2
