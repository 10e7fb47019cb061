#pragma once
// Stands for a picture-level header, so an include of it written with <> counts as ours.
