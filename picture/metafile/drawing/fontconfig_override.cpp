// libemf2svg calls FcFini after looking up the font of text written as glyph indices.
// FcFini tears fontconfig down for the whole process and aborts on an assertion while
// anyone else still holds its caches, as librsvg and Qt do once they have drawn text: the
// second such file would end the program. Linked into every program that links
// tavlin_metafile_drawing (the build adds this object to each of them directly, as an
// archive member nothing refers to would be left out), this no-op takes the place of
// fontconfig's own for every caller; fontconfig then simply lives until the process
// ends, which is all FcFini is meant for.
extern "C" void FcFini() {}
