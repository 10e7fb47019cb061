// tavlin-metafile-renderer: draws one metafile for the program that starts it
// (picture/metafile/bounded_render.h), so that the libraries run in a fresh process
// of their own, held to the budget they are given.
#include "picture/metafile/drawing/emf_drawing.h"
#include "picture/metafile/drawing/render_child.h"
#include "picture/metafile/drawing/wmf_player.h"

int main(int argc, char** argv) {
  return tavlin::ServeRender(argc, argv, [](tavlin::RenderRequest& request) {
    const tavlin::MetafileSize size{request.width, request.height};
    if (request.kind == tavlin::RenderKind::kEmf) return tavlin::DrawEmf(request.bytes, request.area, request.scale, size);
    return tavlin::PlayWmf(request.bytes, size);
  });
}
