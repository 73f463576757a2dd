#pragma once
// The game's static helper library: random sources and draws, JSON, time, text, number, colour and geometry
// helpers, all in namespace Expand. Include the one part a file needs, or this for all. The save format's two
// helpers (GetTimeStamp, ToDouble) are kept with it in save/.

#include "save/SaveFormatHelpers.h"
#include "services/ExpandColor.h"
#include "services/ExpandGeometry.h"
#include "services/ExpandJson.h"
#include "services/ExpandNumber.h"
#include "services/ExpandRandom.h"
#include "services/ExpandText.h"
#include "services/ExpandTime.h"
