#pragma once

// The key binding helper moved to the data layer, which the pre-payroll windows share.
#include "data/sqlkey.h"
