// Builds a world's rule object from its catalogue entry ("_worldSystem": {"$type": "...", ...})
// by the type's name. The rules register themselves here (world_rules/); the registry is an
// object handed to the catalogue reader, not a global.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_data/json_fields.h"

namespace Fennick::Level {
class WorldSystem;  // the abstract world rule (world_rules/)
}

namespace Fennick::Framework {

class WorldRuleRegistry {
public:
    // Reads the rule's own fields from object (paths under path for messages). On a problem it
    // records it in problem; what it returns then is ignored.
    using Factory = std::function<std::shared_ptr<Level::WorldSystem>(
        const Level::Json& object, const std::string& path, Level::JsonProblem& problem)>;

    void Register(std::string typeName, Factory factory) { _factories[std::move(typeName)] = std::move(factory); }
    const Factory* Find(const std::string& typeName) const {
        auto it = _factories.find(typeName);
        return it == _factories.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, factory] : _factories) names.push_back(name);
        return names;
    }

private:
    std::map<std::string, Factory> _factories;
};

}  // namespace Fennick::Framework
