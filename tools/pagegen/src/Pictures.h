#pragma once

#include "OpenMojiPackage.h"

#include <string>

namespace pagegen {

// Writes the bundle pictures into the resources folder: "Logo.bmp" (484 x 205), "bear.pict"
// (118 x 107, PICT version 2, written by ImageMagick's convert) and "Dozed.bmp" (132 x 176).
void WritePictures(const OpenMojiPackage& package, const std::string& resources, const std::string& workFolder);

} // namespace pagegen
