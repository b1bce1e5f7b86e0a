/*
 * Holds only the defaulted constructor and destructor of the abstract beam visual.
 */
#include "effects/BeamVisual.h"

BeamVisual::BeamVisual() = default;

BeamVisual::~BeamVisual() = default;
