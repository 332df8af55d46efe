// Linked into every program of the sanitizer build only. LeakSanitizer looks for leaks when the process
// ends, after SDL and the GL driver have unloaded the libraries that made their one-off allocations; the
// stacks then name no library and no suppression can match them. With every library kept loaded until
// exit, tests/leaks.supp can name the libraries it forgives, and a leak of the game's own still fails.
extern "C" __attribute__((visibility("default"))) int dlclose(void* /*handle*/) { return 0; }
