// The page's own words, in French and in English. The words of the game and
// of what the window shows too (the command buttons, help, the saved
// games' slots) come from the host's common layer through the wasm host.
export const WORDS = {
  fr: {
    menu: 'Menu', game: 'Jeu', demo: 'La démo', openGame: 'Ouvrir un jeu…', options: 'Options',
    fullscreen: 'Plein écran', sound: 'Son', record: 'Enregistrer',
    recordTitle: 'rejoue le jeu depuis son titre en enregistrant la session',
    downloadRecording: "Télécharger l'enregistrement", saves: 'Sauvegardes', slotList: 'Partie sauvée à exporter',
    exportSave: 'Exporter', importSave: 'Importer…', commands: 'Commandes du jeu',
    picture: "L'image du jeu : cliquez ou touchez pour choisir, ou jouez au clavier",
    display: 'Affichage', language: 'Langue', phosphor: 'Écran Hercules', amber: 'ambre', green: 'vert', white: 'blanc',
    close: 'Fermer', yes: 'Oui', no: 'Non',
    displayAsk: "Changer d'affichage recommence le jeu à sa page de titre (les sauvegardes restent). Continuer ?",
    padAsk: 'Une manette est branchée. Recommencer le jeu à sa page de titre pour jouer avec (les sauvegardes restent) ?',
    importAsk: (slot) => `La case ${slot} contient déjà une partie. La remplacer ?`,
    loading: (done, total) => `Chargement… ${done} / ${total} ko`, loadingStart: 'Chargement…',
    loadFailed: "Le jeu n'a pas pu être téléchargé. Vérifiez la connexion et rechargez la page.",
    soundFailed: "Le son n'a pas pu être téléchargé : le jeu continue sans lui.",
    noStorage: 'Ce navigateur ne garde pas les parties (stockage refusé ou navigation privée) : ' +
               'une sauvegarde affichera une erreur de disque.',
    saveLost: "La dernière sauvegarde n'a pas pu être gardée par le navigateur (plus de place ?) : " +
              'les suivantes afficheront une erreur de disque.',
    notDosName: (name) => `« ${name} » n'est pas le nom d'une case (vorn0 à vorn9).`,
    notSave: (name, why) => `« ${name} » n'est pas une partie sauvée (${why}) : il n'a pas été importé.`,
    imported: (slot) => `Partie importée dans la case ${slot}.`,
    ended: (status) => `Fin du jeu (${status}).`, playAgain: 'Rejouer',
    savesTitle: 'Sauvegardes', pickTitle: 'Dans quelle case ?', savesClose: "Une touche, un clic ou une pression ferme la liste.",
    pickClose: 'Échap ou Fermer : rien n’est fait.',
    muted: 'Son coupé', unmuted: 'Son remis', keysHint: 'Aide : bouton Aide ou Alt gauche + H',
    openTitle: 'Ouvrir un jeu', openFolder: 'Un dossier…', openFiles: 'Une archive zip ou des images de disquette…',
    openHint: 'Un dossier de jeu, une archive zip, ou les images de ses disquettes ; on peut aussi les déposer sur la page.',
    addDisk: 'Ajouter un disque…', openFailed: (reason) => `Ce jeu n'a pas pu être ouvert : ${reason}`,
    needsSecurePage: 'ouvrir un jeu demande une page sûre (https)',
  },
  en: {
    menu: 'Menu', game: 'Game', demo: 'The demo', openGame: 'Open a game…', options: 'Options',
    fullscreen: 'Full screen', sound: 'Sound', record: 'Record',
    recordTitle: 'plays the game again from its title, recording the session',
    downloadRecording: 'Download the recording', saves: 'Saved games', slotList: 'Saved game to export',
    exportSave: 'Export', importSave: 'Import…', commands: 'Game commands',
    picture: "The game's picture: click or tap to choose, or play with the keyboard",
    display: 'Display', language: 'Language', phosphor: 'Hercules monitor', amber: 'amber', green: 'green', white: 'white',
    close: 'Close', yes: 'Yes', no: 'No',
    displayAsk: 'Changing the display starts the game again at its title page (the saved games stay). Go on?',
    padAsk: 'A gamepad is connected. Start the game again at its title page to play with it (the saved games stay)?',
    importAsk: (slot) => `Slot ${slot} already holds a game. Replace it?`,
    loading: (done, total) => `Loading… ${done} / ${total} kB`, loadingStart: 'Loading…',
    loadFailed: 'The game could not be downloaded. Check the connection and reload the page.',
    soundFailed: 'The sound could not be downloaded: the game goes on without it.',
    noStorage: 'This browser does not keep saved games (storage refused or private browsing): ' +
               'saving will show a disk error.',
    saveLost: 'The browser could not keep the last save (out of room?): the next ones will show a disk error.',
    notDosName: (name) => `“${name}” is not the name of a slot (vorn0 to vorn9).`,
    notSave: (name, why) => `“${name}” is not a saved game (${why}): it was not imported.`,
    imported: (slot) => `Game imported into slot ${slot}.`,
    ended: (status) => `The game ended (${status}).`, playAgain: 'Play again',
    savesTitle: 'Saved games', pickTitle: 'Which slot?', savesClose: 'Any key, click or tap closes the list.',
    pickClose: 'Esc or Close: nothing is done.',
    muted: 'Sound off', unmuted: 'Sound on', keysHint: 'Help: the Help button or left Alt + H',
    openTitle: 'Open a game', openFolder: 'A folder…', openFiles: 'A zip archive or floppy images…',
    openHint: "A game's folder, a zip archive, or the images of its floppy disks; they may be dropped on the page too.",
    addDisk: 'Add a disk…', openFailed: (reason) => `This game could not be opened: ${reason}`,
    needsSecurePage: 'opening a game needs a secure page (https)',
  },
};

// The language the browser asks for: English where it says so, else French.
export function browserLanguage() {
  return (navigator.language || 'fr').toLowerCase().startsWith('en') ? 'en' : 'fr';
}
