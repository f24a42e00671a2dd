#pragma once

// The shared utility routines in one include.
#include "core/DateUtils.h"
#include "core/DelayMs.h"
#include "core/DrawCellText.h"
#include "core/GuardObject.h"
#include "core/NumberUtils.h"
#include "core/TextUtils.h"
