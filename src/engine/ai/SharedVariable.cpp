#include "engine/ai/SharedVariable.h"

// Header-only templates; this unit keeps the library's file list one-to-one.
