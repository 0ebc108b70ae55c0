// The one way by which entities reach the drawing: coloured from the
// captured stroke or fill colour, appended to model space of the current
// database at once.
#pragma once

#include "kit/kit.h"

// Gives `entity` the colour index nearest to the captured stroke colour
// (useStroke) or fill colour, unless that colour is black, and appends it
// to model space of g_pCurrentDb. Kit errors propagate.
void AppendToModelSpace(OdDbEntityPtr entity, bool useStroke);

// How many entities AppendToModelSpace has appended since the process
// started; measuring tools report it per file.
unsigned long AppendedEntityCount();
