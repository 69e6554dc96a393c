// The save notice outlives every load, like the ad manager: the first scene makes it.
#pragma once

namespace content {

void EnsureSaveNotice();

}  // namespace content
