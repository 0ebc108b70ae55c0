// The local time as digits, for names of files a conversion makes.
#pragma once

#include <string>

// The local time by "%Y%m%d%H%M%S"; empty when it cannot be formatted.
std::string LocalTimeStamp();
