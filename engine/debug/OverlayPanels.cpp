// The overlay's panels: numbers, scene tree, inspector, class-wide values and the console box.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <map>

#include "engine/console/StaticFields.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/debug/FieldEdit.h"
#include "engine/debug/OverlayUi.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

const ImVec4 kDim(0.55f, 0.55f, 0.58f, 1);
const ImVec4 kFailed(1.0f, 0.45f, 0.4f, 1);
const ImVec4 kCommand(0.55f, 0.8f, 1.0f, 1);

// One field's widget; true when the user changed it this frame.
bool FieldWidget(const std::string& name, debug::FieldEdit& e) {
  // Pushes and pops of IDs must balance, so each case leaves by break and reaches the PopID below.
  ImGui::PushID(name.c_str());
  // A field that can not be written is still drawn, but greyed and deaf to input.
  ImGui::BeginDisabled(!e.writable);
  bool changed = false;
  const char* label = name.c_str();
  switch (e.kind) {
    case FieldKind::Bool:
      changed = ImGui::Checkbox(label, &e.flag);
      break;
    case FieldKind::Int:
      changed = ImGui::InputScalar(label, ImGuiDataType_S64, &e.integer);
      break;
    case FieldKind::Float:
      // Steps of 0 leave out the plus and minus buttons.
      changed = ImGui::InputDouble(label, &e.number, 0, 0, "%g");
      break;
    case FieldKind::Vector3: {
      // The widget wants three floats in a row, so the vector goes through an array and is copied
      // back only when edited.
      float v[3] = {e.vector.x, e.vector.y, e.vector.z};
      changed = ImGui::InputFloat3(label, v, "%g");
      if (changed) e.vector = {v[0], v[1], v[2]};
      break;
    }
    case FieldKind::String:
      changed = ImGui::InputText(label, &e.text);
      break;
    case FieldKind::ObjectRef:
    case FieldKind::Other:
      ImGui::LabelText(label, "%s", e.text.c_str());
      break;
  }
  ImGui::EndDisabled();
  ImGui::PopID();
  return changed && e.writable;
}

// Edits the local pose straight on the Transform. Each row is set only when the user changed it,
// so merely showing the rotation never sends its Euler angles back through the setter.
void TransformWidgets(Transform& t) {
  float p[3], r[3], s[3];
  // + 0 turns -0 into 0, which reads better.
  const Vec3 lp = t.localPosition() + 0.0f, lr = t.localEulerAngles() + 0.0f, ls = t.localScale() + 0.0f;
  p[0] = lp.x, p[1] = lp.y, p[2] = lp.z;
  r[0] = lr.x, r[1] = lr.y, r[2] = lr.z;
  s[0] = ls.x, s[1] = ls.y, s[2] = ls.z;
  if (ImGui::InputFloat3("position", p, "%g")) t.SetLocalPosition({p[0], p[1], p[2]});
  if (ImGui::InputFloat3("rotation", r, "%g")) t.SetLocalEulerAngles({r[0], r[1], r[2]});
  if (ImGui::InputFloat3("scale", s, "%g")) t.SetLocalScale({s[0], s[1], s[2]});
}

}  // namespace

void DebugOverlay::RunDeferred() {
  std::vector<std::function<void()>> changes;
  // The list is emptied before anything runs: a change that queues another one would otherwise
  // grow the vector being looped over. What is queued meanwhile waits for the next call.
  changes.swap(deferred_);
  for (auto& change : changes) change();
}

void DebugOverlay::DrawStats(Engine& engine, const RenderStats& stats) {
  // The timer counts in seconds, the text in milliseconds: 0.0167 shows as 16.7 ms.
  const double ms = timer_.meanSeconds() * 1000;
  ImGui::Text("%.1f ms a frame   %.0f fps   (worst %.1f ms)", ms, timer_.framesPerSecond(),
              timer_.worstSeconds() * 1000);
  ImGui::Text("draw calls %d   (shadows %d, UI %d)", stats.drawCalls, stats.shadowDrawCalls,
              stats.screenDrawCalls);
  ImGui::Text("objects drawn %d   culled %d   batches %d", stats.instances, stats.culled, stats.batches);
  ImGui::Text("triangles %ld   particles %d   cameras %d", stats.triangles, stats.particles, stats.cameras);
  const SceneInfo scene = engine.activeScene();
  const Clock& clock = engine.clock();
  ImGui::TextColored(kDim, "scene %s (%d)   frame %ld   time %.2f s   scale %g", scene.name.c_str(),
                     scene.buildIndex, static_cast<long>(clock.frameCount), static_cast<double>(clock.time),
                     static_cast<double>(clock.timeScale));
}

// Draws the hierarchy by recursion from the roots. Rows are counted as they are drawn, so children
// of a closed node do not count, and the count sizes the box one frame later.
void DebugOverlay::DrawTree(Engine& engine) {
  const SceneInfo scene = engine.activeScene();
  const ImGuiStyle& style = ImGui::GetStyle();
  // Between 3 and 14 rows whatever was shown: 40 rows last frame give a box of 14 that scrolls, 1
  // row gives a box of 3.
  const float rows = static_cast<float>(std::clamp(ui_->treeRows, 3, 14));
  ImGui::BeginChild("tree",
                    ImVec2(0, rows * ImGui::GetTextLineHeightWithSpacing() + 2 * style.WindowPadding.y -
                                  style.ItemSpacing.y),
                    true);
  int shown = 0;
  // Small check boxes: the rows stay as tall as a line of text.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, 0));
  // A std::function rather than a plain lambda, because the body calls itself by name for the
  // children.
  std::function<void(GameObject&)> node = [&](GameObject& g) {
    ++shown;
    // The labels below are the same for every row, so the object's address is what tells rows
    // apart, even for objects of the same name.
    ImGui::PushID(&g);
    bool active = g.activeSelf();
    if (ImGui::Checkbox("##active", &active)) {
      // The change runs later, not in the middle of this walk over the hierarchy. By then the
      // object may be gone, so a Ref is captured and checked instead of a pointer.
      Ref<GameObject> target(g);
      Later([target, active] {
        if (GameObject* o = target.Get()) o->SetActive(active);
      });
    }
    ImGui::SameLine();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick |
                               ImGuiTreeNodeFlags_SpanAvailWidth;
    const bool leaf = g.transform().childCount() == 0;
    // A leaf reports itself open but pushes nothing, which is why the TreePop below is only for
    // nodes with children.
    if (leaf) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    if (ui_->selected.Get() == &g) flags |= ImGuiTreeNodeFlags_Selected;
    const bool dim = !g.activeInHierarchy();
    if (dim) ImGui::PushStyleColor(ImGuiCol_Text, kDim);
    const char* kept =
        g.transform().parent() == nullptr && g.scene() != scene.handle ? "   (kept across loads)" : "";
    const bool opened = ImGui::TreeNodeEx("node", flags, "%s%s", g.name().c_str(), kept);
    if (dim) ImGui::PopStyleColor();
    // A click that opens or closes the node does not select it as well.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) ui_->selected = g;
    if (opened && !leaf) {
      for (Transform* child : g.transform().children()) node(child->gameObject());
      ImGui::TreePop();
    }
    ImGui::PopID();
  };
  engine.ForEachRoot([&](GameObject& root) {
    node(root);
    return true;
  });
  ImGui::PopStyleVar();
  ImGui::EndChild();
  // Stored after the walk is done; the clamp above reads it when the tree is next drawn.
  ui_->treeRows = shown;
}

// Shows the selected object's components. Active and enabled switches are queued with Later, while
// field and transform edits are applied on the spot. The selection is a Ref, so an object that has
// gone leads to the hint text instead.
void DebugOverlay::DrawInspector() {
  GameObject* g = ui_->selected.Get();
  if (!g) {
    ImGui::TextColored(kDim, "Click an object in the tree to see its components.");
    return;
  }
  ImGui::TextWrapped("%s", g->Path().c_str());
  bool active = g->activeSelf();
  if (ImGui::Checkbox("active", &active)) {
    Ref<GameObject> target(*g);
    Later([target, active] {
      if (GameObject* o = target.Get()) o->SetActive(active);
    });
  }
  ImGui::SameLine();
  ImGui::TextColored(kDim, "tag %s   layer %d%s", g->tag().c_str(), g->layer(),
                     g->activeInHierarchy() ? "" : "   (a parent is inactive)");
  // A negative width leaves that much room at the right edge, here nine font heights for the
  // labels.
  ImGui::PushItemWidth(-ImGui::GetFontSize() * 9);
  for (const auto& owned : g->components()) {
    Component& c = *owned;
    // A component waiting to be destroyed is still in the list but is no longer offered for
    // editing.
    if (c.destroyPending()) continue;
    ImGui::PushID(&c);
    // The transform has its own three rows and no enabled box. This branch leaves by continue, so
    // it has to pop the ID itself.
    if (auto* t = dynamic_cast<Transform*>(&c)) {
      if (ImGui::TreeNodeEx("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        TransformWidgets(*t);
        ImGui::TreePop();
      }
      ImGui::PopID();
      continue;
    }
    bool enabled = c.enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) {
      Ref<Component> target(c);
      Later([target, enabled] {
        if (Component* o = target.Get()) o->SetEnabled(enabled);
      });
    }
    ImGui::SameLine();
    if (ImGui::TreeNodeEx("component", ImGuiTreeNodeFlags_DefaultOpen, "%s", c.className().c_str())) {
      const auto fields = debug::InspectableFields(c.GetClass());
      if (fields.empty()) ImGui::TextColored(kDim, "no registered fields");
      for (const FieldInfo* f : fields) {
        // Read afresh every frame, so the widget follows what the game does to the field, and a
        // refused edit gives way to the field's real value.
        debug::FieldEdit e = debug::ReadEdit(*f, c);
        if (FieldWidget(f->name, e)) debug::ApplyEdit(*f, c, e);
      }
      ImGui::TreePop();
    }
    ImGui::PopID();
  }
  ImGui::PopItemWidth();
}

void DebugOverlay::DrawClassWide() {
  const auto all = StaticFields::All();
  if (all.empty()) {
    ImGui::TextColored(kDim, "none registered");
    return;
  }
  // Grouped by class, classes in the order they first registered.
  std::vector<std::string> order;
  // The map would list classes by name, so `order` keeps the order of arrival: fields of B, A, B
  // give B, A.
  std::map<std::string, std::vector<const StaticField*>> byClass;
  for (const StaticField* f : all) {
    auto& list = byClass[f->className];
    // An empty list means this is the class's first field, so each class enters `order` once.
    if (list.empty()) order.push_back(f->className);
    list.push_back(f);
  }
  ImGui::PushItemWidth(-ImGui::GetFontSize() * 9);
  for (const std::string& cls : order) {
    ImGui::PushID(cls.c_str());
    if (ImGui::TreeNodeEx("class", ImGuiTreeNodeFlags_DefaultOpen, "%s", cls.c_str())) {
      // The class came from the map's own keys, so the lookup finds a list and adds none.
      for (const StaticField* f : byClass[cls]) {
        debug::FieldEdit e = debug::ReadEdit(*f);
        if (FieldWidget(f->name, e)) debug::ApplyEdit(*f, e);
      }
      ImGui::TreePop();
    }
    ImGui::PopID();
  }
  ImGui::PopItemWidth();
}

// Draws the answers above and the input line below. A typed command is only put in pending_ here;
// nothing is run while the panel is being drawn.
void DebugOverlay::DrawConsole() {
  const float inputHeight = ImGui::GetFrameHeightWithSpacing();
  // A negative height leaves room at the bottom for the input line.
  ImGui::BeginChild("results", ImVec2(0, -inputHeight), true, ImGuiWindowFlags_HorizontalScrollbar);
  if (ui_->mono) ImGui::PushFont(ui_->mono);
  if (results_.empty())
    ImGui::TextColored(kDim, "Answers of console commands show here (try: help, tree, log).");
  for (const Result& r : results_) {
    if (!r.command.empty()) ImGui::TextColored(kCommand, "> %s", r.command.c_str());
    // The push and the pop test the same flag, so the colour stack stays balanced for each result.
    if (!r.ok) ImGui::PushStyleColor(ImGuiCol_Text, kFailed);
    ImGui::TextWrapped("%s", r.json.c_str());
    if (!r.ok) ImGui::PopStyleColor();
  }
  if (ui_->mono) ImGui::PopFont();
  // Scrolls to the end of the last line, and only when asked to, so a user reading older answers
  // is not pulled down every frame.
  if (scrollResults_) ImGui::SetScrollHereY(1.0f);
  scrollResults_ = false;
  ImGui::EndChild();

  if (!consoleInput_) {
    ImGui::TextColored(kDim, "%s", consoleWhy_.c_str());
    return;
  }
  // Focus goes to the next widget made, so this must come before the text box.
  if (focusInput_) ImGui::SetKeyboardFocusHere();
  focusInput_ = false;
  ImGui::PushItemWidth(-1);
  if (ImGui::InputTextWithHint("##command", "a console command; Enter runs it", &typed_,
                               ImGuiInputTextFlags_EnterReturnsTrue)) {
    // A line of only spaces and tabs is dropped, but the box is cleared all the same.
    if (typed_.find_first_not_of(" \t") != std::string::npos) pending_.push_back(typed_);
    typed_.clear();
    ImGui::SetKeyboardFocusHere(-1);  // keep typing after Enter
  }
  ImGui::PopItemWidth();
}

}  // namespace engine
