// The file a fuzz target reads, from the target's LUMORA_FUZZ_KIND.
extern const char* const lumoraFuzzKind;
const char* const lumoraFuzzKind = LUMORA_FUZZ_KIND;
