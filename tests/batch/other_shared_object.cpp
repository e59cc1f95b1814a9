// A shared object that is not the picture module: it lacks the module's entry point.
extern "C" int vemo_test_other_entry() { return 0; }
