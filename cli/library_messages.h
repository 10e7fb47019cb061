#pragma once
// Messages that the picture libraries print on their own (Qt's image readers
// among them) reach the user only with -v, as warnings.

namespace tavlin::cli {

void RouteLibraryMessages();

}  // namespace tavlin::cli
