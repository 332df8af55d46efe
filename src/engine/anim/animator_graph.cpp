/*
 * Reads state-machine graphs from data files and keeps one shared graph per path. Load looks in
 * the cache, then parses the file and passes it to FromJson, which leaves the work to ReadGraph.
 * That reads clip files, then states, then transitions and the start, because each step looks up
 * names gathered by an earlier one. State names become indices into states, so the order of that
 * list must not change afterwards. FromJson throws on bad data, while Load logs the error and
 * returns null.
 */
#include "engine/anim/animator_graph.h"

#include <algorithm>
#include <map>

#include "engine/anim/clip_library.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A null entry records a path that failed to load. The transparent std::less<> allows lookup by
// string_view without building a string.
std::map<std::string, std::shared_ptr<const AnimatorGraph>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorGraph>, std::less<>> cache;
    return cache;
}

ClipPtr ReadStateClip(const Json& clip, const std::string& stateName, const ClipSource& sources,
                      LoadContext& ctx) {
    // An inline clip without a name of its own takes the state's.
    if (clip.is_object()) return std::make_shared<AnimationClip>(AnimationClip::FromJson(clip, stateName, ctx));
    if (!clip.is_string()) ctx.Fail("\"clip\" is a clip name, \"FILE#NAME\" or an inline clip");
    std::string name = clip.get<std::string>();
    if (name.find('#') != std::string::npos) {
        ClipHandle handle;
        FieldIO<ClipHandle>::Read(clip, handle, ctx);
        return handle.clip;
    }
    // The clip files are searched in the order listed, and the first that has the name wins.
    for (const ClipSetPtr& set : sources.sets)
        if (ClipPtr c = set->Find(name)) return c;
    ctx.Fail("no clip \"" + name + "\" in the graph's clip files");
}

AnimatorState ReadState(const Json& data, const ClipSource& sources, LoadContext& ctx) {
    if (!data.is_object() || !data.contains("name") || !data["name"].is_string())
        ctx.Fail("a state is a data object with a \"name\"");
    AnimatorState state;
    state.name = data["name"].get<std::string>();
    ctx.where = "state " + state.name;
    if (auto c = data.find("clip"); c != data.end()) state.clip = ReadStateClip(*c, state.name, sources, ctx);
    // Set again so that later errors name the state, whatever reading the clip left here.
    ctx.where = "state " + state.name;
    state.speed = data.value("speed", 1.0f);
    state.loop = data.value("loop", false);
    // The clip's length is only the default. A state without a clip gets 0 and so reaches its end
    // at once, unless the data gives a length.
    state.length = state.clip ? state.clip->length : 0;
    if (auto l = data.find("length"); l != data.end()) {
        if (!l->is_number() || l->get<float>() < 0) ctx.Fail("\"length\" must be a number of seconds");
        state.length = l->get<float>();
    }
    if (auto events = data.find("events"); events != data.end()) {
        if (!events->is_array()) ctx.Fail("\"events\" must be a list");
        for (const Json& e : *events) {
            if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("time") ||
                !e["time"].is_number())
                ctx.Fail("an event has a \"time\" and a \"method\"");
            state.events.push_back({e["time"].get<float>(), e["method"].get<std::string>(),
                                    e.value("argument", std::string())});
        }
        // Animator::FireEvents calls events in list order, so they are sorted by time; the stable
        // sort keeps events of equal time in the order of the file.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    }
    return state;
}

}  // namespace

// Returns the first match. Since -1 means any state in a transition's from, callers check for it
// before storing the result.
int AnimatorGraph::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace {
AnimatorGraph ReadGraph(const Json& data, const std::string& fileName);
}  // namespace

AnimatorGraph AnimatorGraph::FromJson(const Json& data, const std::string& fileName) {
    // The readers below check what they take; a value of the wrong type they ask for still fails here.
    try {
        return ReadGraph(data, fileName);
    } catch (const Json::exception& e) {
        // The JSON library's own type errors do not know the file, so its name is added here.
        throw LoadError(fileName + ": " + e.what());
    }
}

namespace {
AnimatorGraph ReadGraph(const Json& data, const std::string& fileName) {
    LoadContext ctx;
    ctx.file = fileName;
    if (!data.is_object()) ctx.Fail("a graph is a data object");
    AnimatorGraph graph;
    graph.name = fileName;
    ClipSource sources;
    if (auto c = data.find("clips"); c != data.end()) FieldIO<ClipSource>::Read(*c, sources, ctx);
    auto states = data.find("states");
    if (states == data.end() || !states->is_array() || states->empty()) ctx.Fail("a graph needs \"states\"");
    for (const Json& s : *states) {
        graph.states.push_back(ReadState(s, sources, ctx));
        // The state is already in the list, so its name is unique only if the search ends at the
        // last index. If a third state repeats the first one's name, the search gives 0 and not 2,
        // and loading fails.
        if (graph.FindState(graph.states.back().name) != static_cast<int>(graph.states.size()) - 1)
            ctx.Fail("two states are named \"" + graph.states.back().name + "\"");
    }
    // Otherwise errors in transitions would be blamed on the last state read.
    ctx.where.clear();
    auto stateIndex = [&](const Json& j, const char* key) {
        if (!j.contains(key) || !j[key].is_string()) ctx.Fail(std::string("a transition needs \"") + key + "\"");
        std::string name = j[key].get<std::string>();
        // Only "from" accepts the star; in "to" it is looked up like an ordinary name.
        if (name == "*" && std::string_view(key) == "from") return -1;
        int i = graph.FindState(name);
        if (i < 0) ctx.Fail("a transition names the unknown state \"" + name + "\"");
        return i;
    };
    if (auto transitions = data.find("transitions"); transitions != data.end()) {
        if (!transitions->is_array()) ctx.Fail("\"transitions\" must be a list");
        for (const Json& t : *transitions) {
            if (!t.is_object()) ctx.Fail("a transition is a data object");
            AnimatorTransition transition{stateIndex(t, "from"), stateIndex(t, "to"), t.value("trigger", std::string())};
            // Such a transition could never fire: TriggeredTransition skips empty triggers, and
            // EndTransition wants the exact state.
            if (transition.from < 0 && transition.trigger.empty())
                ctx.Fail("a transition from any state needs a trigger");
            graph.transitions.push_back(std::move(transition));
        }
    }
    // Without a "start" the index stays 0, the first state, which exists because an empty list was
    // refused above. A value that is not a string fails like an unknown name.
    if (auto start = data.find("start"); start != data.end()) {
        graph.start = start->is_string() ? graph.FindState(start->get<std::string>()) : -1;
        if (graph.start < 0) ctx.Fail("\"start\" must name a state");
    }
    return graph;
}
}  // namespace

std::shared_ptr<const AnimatorGraph> AnimatorGraph::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AnimatorGraph> graph;
    if (auto text = Assets::ReadText(path); !text) {
        log::Error(Cat("animator graph ", path, ": no such content file"));
    } else {
        try {
            // Parse errors and load errors both end in the handler below, leaving graph null.
            graph = std::make_shared<const AnimatorGraph>(FromJson(Json::parse(*text), std::string(path)));
        } catch (const std::exception& e) {
            log::Error(Cat("animator graph ", path, ": ", e.what()));
        }
    }
    // Failures are stored too, so a missing or malformed file is read and logged once, and a
    // corrected file is not seen until ClearCache.
    cache.emplace(std::string(path), graph);
    return graph;
}

// Animators already running a graph keep it alive through their own shared pointer and go on with
// the old one.
void AnimatorGraph::ClearCache() { Cache().clear(); }

}  // namespace engine
