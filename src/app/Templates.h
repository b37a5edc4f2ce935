#pragma once

// Registers every template the play screen instantiates (cells, floors and their borders,
// waffles, cages, pieces, boxes, stripes and stars), each built from its sprite in the catalogue.
void RegisterTemplates();
