// Stores a catalogue that holds only a game setting with the level objects' pulse length: what a
// level object reads of the catalogue when a test has no game manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_data/catalogue.h"
#include "platform/engine.h"

namespace Fennick::Testing {

inline void StorePulseCatalogue(Platform::Engine& engine, float pulseSeconds) {
    auto catalogue = std::make_shared<Framework::Catalogue>();
    std::string error;
    const std::string text = "{\"_levelObjectScaleDuration\": " + std::to_string(pulseSeconds) + "}";
    EXPECT_TRUE(Framework::CatalogueReader::ReadGameSetting(text, "g.json", catalogue->gameSetting, error)) << error;
    Framework::SetCatalogue(engine.Assets(), catalogue);
}

}  // namespace Fennick::Testing
