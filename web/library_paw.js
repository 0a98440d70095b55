// Helpers that SDL's inline JavaScript calls by name, where the linker cannot see them:
// depending on them here links them in.
mergeInto(LibraryManager.library, {
  paw_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  paw_sdl_helpers: function () {},

  // The home and report buttons: the page opens in a new tab, the game keeps its own. Called
  // while the touch that pressed the button still counts as the player's, so no popup blocker
  // stops it. 1 when a tab opened.
  paw_open_url: function (url) {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
  },
});
