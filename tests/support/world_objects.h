// The object list most test worlds use, ids in this order: 0 start, 1 end, 2 plant (three
// stages), 3 block, 4 stair (closed 0, open 1), 5 trap, drawn with world 1's pictures.
#pragma once

namespace Fennick::Testing {

inline constexpr const char* StandardLevelObjs = R"(
      {"Type": 2, "L0": ["art/objects/start_point.svg"]},
      {"Type": 3, "L0": ["art/objects/end_point_0.svg"]},
      {"Type": 0, "L0": ["art/objects/plants/w1/plant_0.svg"], "L1": ["art/objects/plants/w1/plant_1.svg"],
       "L2": ["art/objects/plants/w1/plant_2.svg"]},
      {"Type": 1, "L0": ["art/objects/blocks/w1/block.svg"]},
      {"Type": 4, "L0": ["art/objects/stair/closed.svg"], "L1": ["art/objects/stair/open.svg"]},
      {"Type": 5, "L0": ["art/objects/traps/w1/trap.svg"]})";

}  // namespace Fennick::Testing
