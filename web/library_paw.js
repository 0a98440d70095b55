// Helpers that SDL's inline JavaScript calls by name, where the linker cannot see them:
// depending on them here links them in.
mergeInto(LibraryManager.library, {
  paw_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  paw_sdl_helpers: function () {},
});
