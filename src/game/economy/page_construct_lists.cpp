// The character page's lists, previews and the camera that draws the lists' models.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/layout_group.h"
#include "game/core/modules.h"
#include "game/economy/change_image_click.h"
#include "game/economy/list_character_use.h"
#include "game/economy/page_construct_hero.h"
#include "game/economy/rotate_z_models.h"
#include "game/economy/skis_controller.h"
#include "game/localization/localized_caption.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
// Child 0 of an entry is its badge, which ShowEntry reads by position, so the model has to come
// after it.
constexpr size_t kModelChild = 1;
// The lists' camera looks at the page's canvas from this far, through a narrow angle, so its models line up
// with their entries as if drawn flat; its depth range takes the models' own depth.
constexpr float kThumbDistance = 10000, kThumbDepth = 2000;
// The lists' camera looks along positive z, from the negative side of the canvas; these angles are
// local to each model's parent.
const engine::Vec3 kFaceCamera{0, 180, 0}, kBoardThumbAngles{50, -215, -10}, kBoardShowAngles{20, 180, 0};

bool Owned(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

// The badge is filled but never shown.
void ShowBadge(engine::UiImage* badge, const engine::Sprite& icon) {
    if (!badge) return;
    // An empty icon leaves the sprite that is already there.
    if (icon) badge->sprite = icon;
    badge->color = {1, 1, 1, 0};
}

// A note outside the table gives an empty text. It is static because the result is a reference and
// must outlive the call.
const std::string& Described(const AllLanguages::NestedTexts& notes, int note) {
    static const std::string none;
    if (note < 0 || static_cast<size_t>(note) >= notes.size()) return none;
    return notes[static_cast<size_t>(note)][static_cast<size_t>(Modules::indexLanguage)];
}

// An entry's label: the description's first line, the name.
void LabelEntry(engine::Object* entry, const std::string& description, bool owned) {
    if (auto* name = entry->GetComponentInChild<engine::UiText>("Name")) {
        UseLanguageFont(name, LanguageFont::A);
        // "Fox\nRuns fast" gives "Fox". Without a line break, find returns npos and substr keeps
        // the whole text.
        name->text = description.substr(0, description.find('\n'));
    }
    if (engine::Object* lock = entry->FindChild("Lock")) lock->SetActive(!owned);
}

void ShowNote(engine::UiText* text, const std::string& description) {
    if (!text) return;
    UseLanguageFont(text, LanguageFont::B);
    text->text = description;
}

// The visible part of a list. ScrollTo and FitThumbCamera both ask here, so scrolling and clipping
// work from the same rectangle.
engine::RectTransform* ViewOf(engine::ScrollRect& scroll) {
    return scroll.viewport ? scroll.viewport.get() : scroll.object().GetComponent<engine::RectTransform>();
}

// Finds by name, then confirms that the template carries a T whose own id equals the code. Callers
// may therefore use that component without a null check. The index is written as soon as the name
// matches, so it means something only when the result is not null.
template <class T>
engine::Object* FindTemplate(const std::vector<engine::TemplateRef>& list, const std::string& code, size_t* index,
                             std::string T::*id) {
    engine::Object* found = ListCharacterUse::Find(list, code, index);
    auto* item = found ? found->GetComponent<T>() : nullptr;
    return item && item->*id == code ? found : nullptr;
}
}  // namespace

engine::Object* PageConstructHero::HeroTemplate(const std::string& code, size_t* index) {
    return FindTemplate(Modules::listHeroUse, code, index, &HeroController::idHero);
}

engine::Object* PageConstructHero::SkisTemplate(const std::string& code, size_t* index) {
    return FindTemplate(Modules::listSkisUse, code, index, &SkisController::idSkis);
}

engine::Object* PageConstructHero::CopyModel(const engine::Object& original, engine::Object* parent) {
    engine::Object* copy = world().Instantiate(original, parent);
    // Switched on explicitly, so that a template kept inactive still gives a visible copy.
    copy->SetActive(true);
    return copy;
}

// Nothing is added here; FixedUpdate sees the running flag and adds the entries.
void PageConstructHero::LoadListHero() { ClearList(contentHero.get(), buildHero); }

void PageConstructHero::LoadListSkis() { ClearList(contentSkis.get(), buildSkis); }

void PageConstructHero::ClearList(engine::Object* content, ListBuild& build) {
    if (content)
        for (engine::Object* entry : content->Children()) world().Destroy(entry);
    // Running, from entry 0, with none chosen. A list still being filled starts over, so leaving a
    // tab and coming back early does not double its entries.
    build = {true, 0, -1};
}

// The two builds are independent: after a quick change of tab both may be running, and each adds
// its own entry in the same tick.
void PageConstructHero::FixedUpdate() {
    if (buildHero.running) AddEntryHero();
    if (buildSkis.running) AddEntrySkis();
}

// Spreads the making of templates and models over ticks. A list of three ends on its third tick;
// an empty one ends on its first, because next becomes 1, which is not below 0.
void PageConstructHero::AddEntryHero() {
    const auto& list = Modules::listHeroUse;
    // Advanced before anything can fail, so an entry whose template or component is absent is
    // skipped and not tried again forever.
    const size_t i = buildHero.next++;
    auto* hero = i < list.size() && list[i] ? list[i]->GetComponent<HeroController>() : nullptr;
    if (engine::Object* entry = hero ? AddEntry(contentHero.get(), itemTempHero.get(), hero->idHero) : nullptr) {
        engine::Object* model = AddEntryModel(*list[i].get(), entry, pointShowThumHero, scaleShowThumHero, kFaceCamera);
        // The copy's own component, not the catalogue's, so the pose and animation leave the
        // template as it was. It is there because the template was just found to have one.
        auto* shown = model->GetComponent<HeroController>();
        shown->SetupShowMenu(2);
        shown->CallAniMenu(shown->aniIdleMenu, 1, true);
        ShowEntry(*entry, hero->iconSale, Described(AllLanguages::heroInfoHero, hero->noteHero),
                  Owned(Modules::listHeroUnlock, hero->idHero), hero->idHero == codeHeroChoose, buildHero, i);
    }
    if (buildHero.next < list.size()) return;
    buildHero.running = false;
    // Only after the last entry, since the scroll distance depends on the width of the full list.
    ScrollTo(scrollHero.get(), valueScrollHero, buildHero, list.size());
}

// The boards' counterpart of AddEntryHero, with the same counting and the same end. A board has no
// menu animation and gets a RotateZModels component instead.
void PageConstructHero::AddEntrySkis() {
    const auto& list = Modules::listSkisUse;
    const size_t i = buildSkis.next++;
    auto* skis = i < list.size() && list[i] ? list[i]->GetComponent<SkisController>() : nullptr;
    if (engine::Object* entry = skis ? AddEntry(contentSkis.get(), itemTempSkis.get(), skis->idSkis) : nullptr) {
        engine::Object* model =
            AddEntryModel(*list[i].get(), entry, pointShowThumSkis, scaleShowThumSkis, kBoardThumbAngles);
        auto* turn = model->AddComponent<RotateZModels>();
        // The same angles that AddEntryModel gave the model; the shared constant keeps the two
        // equal when the thumbnail's pose is changed.
        turn->originAngle = kBoardThumbAngles;
        turn->startStatus = false;
        ShowEntry(*entry, skis->iconSale, Described(AllLanguages::heroInfoHoverboard, skis->noteSkis),
                  Owned(Modules::listSkisUnlock, skis->idSkis), skis->idSkis == codeSkisChoose, buildSkis, i);
    }
    if (buildSkis.next < list.size()) return;
    buildSkis.running = false;
    ScrollTo(scrollSkis.get(), valueScrollSkis, buildSkis, list.size());
}

engine::Object* PageConstructHero::AddEntryModel(const engine::Object& original, engine::Object* entry,
                                                 engine::Vec3 point, engine::Vec3 scale, engine::Vec3 angles) {
    engine::Object* model = CopyModel(original, entry);
    model->SetSiblingIndex(static_cast<int>(kModelChild));
    // Position, scale and angles are local to the entry, so the model travels with it as the list
    // scrolls.
    model->transform().SetLocalPosition(point);
    model->transform().SetLocalScale(scale);
    model->transform().SetLocalEulerAngles(angles);
    return model;
}

// Counts on AddEntry having checked that the entry has a first child and a ChangeImageClick, so
// neither is checked again.
void PageConstructHero::ShowEntry(engine::Object& entry, const engine::Sprite& icon, const std::string& description,
                                  bool owned, bool chosen, ListBuild& build, size_t i) {
    ShowBadge(entry.Child(0)->GetComponent<engine::UiImage>(), icon);
    LabelEntry(&entry, description, owned);
    auto* click = entry.GetComponent<ChangeImageClick>();
    if (!chosen) return click->CloseImageFront();
    click->OpenImageFront();
    // Stays at -1 when no entry is the chosen one, and ScrollTo then leaves the list where it is.
    build.chosen = static_cast<int>(i);
}

engine::Object* PageConstructHero::AddEntry(engine::Object* content, const engine::Object* temp,
                                            const std::string& code) {
    if (!content || !temp) return nullptr;
    engine::Object* entry = world().Instantiate(*temp, content);
    entry->SetActive(true);
    auto* click = entry->GetComponent<ChangeImageClick>();
    // ShowEntry needs both the click component and the badge child, so an entry without them is
    // removed here and its place in the list is skipped.
    if (!click || entry->ChildCount() == 0) {
        world().Destroy(entry);
        return nullptr;
    }
    // The code marks the entry: LookOthersNormal and ShowOwned compare it to tell which entries to
    // change.
    click->codeObject = code;
    click->target = &object();
    return entry;
}

// From the list's own sizes rather than the last layout's, which has not seen the entry added this tick.
void PageConstructHero::ScrollTo(engine::ScrollRect* scroll, const std::vector<float>& offsets, const ListBuild& build,
                                 size_t count) {
    if (!scroll || !scroll->content || build.chosen < 0) return;
    const auto chosen = static_cast<size_t>(build.chosen);
    // A position set in the data wins. Otherwise the entries are spread evenly: the third of five
    // gives 2 / 4 = 0.5. A single entry gives 0, which also avoids dividing by zero.
    float value = chosen < offsets.size() ? offsets[chosen] : count > 1 ? static_cast<float>(chosen) / (count - 1) : 0;
    engine::RectTransform& content = *scroll->content;
    auto* group = content.object().GetComponent<engine::LayoutGroup>();
    engine::RectTransform* view = ViewOf(*scroll);
    const float width = group ? group->PreferredSize().x : content.rect().width;
    // The distance the content can travel. Content 2000 wide in a view of 800 leaves 1200, so a
    // value of 0.5 puts it at x = -600. Content narrower than the view leaves 0 and stays at the
    // left end.
    const float room = std::max(0.0f, width - (view ? view->rect().width : 0));
    content.anchoredPosition.x = -room * engine::Clamp01(value);
    // Stops any movement left from an earlier swipe, which would carry the list away from the
    // chosen entry.
    scroll->velocity = {};
}

void PageConstructHero::LookOthersNormal(engine::Object* content, const std::string& code) {
    if (!content) return;
    for (engine::Object* entry : content->Children()) {
        auto* click = entry->GetComponent<ChangeImageClick>();
        if (click && click->codeObject != code) click->CloseImageFront();
    }
}

// Changes the lock in place, so a purchase does not have to refill the list and lose the player's
// scroll position.
void PageConstructHero::ShowOwned(engine::Object* content, const std::string& code) {
    if (!content) return;
    for (engine::Object* entry : content->Children()) {
        auto* click = entry->GetComponent<ChangeImageClick>();
        if (!click || click->codeObject != code) continue;
        if (engine::Object* lock = entry->FindChild("Lock")) lock->SetActive(false);
    }
}

void PageConstructHero::LoadHeroChoose() {
    size_t i = 0;
    engine::Object* original = HeroTemplate(codeHeroChoose, &i);
    // For a code the catalogue lacks, the previous preview, note and price all stay as they were.
    if (!original) return;
    // The whole copy is replaced, so a board, pose or turn given to the old one by the boards tab
    // or a drag needs no undoing.
    if (heroChooseShow) world().Destroy(heroChooseShow.get());
    // Placed beside the page under the same parent, or under the page itself when it has none; the
    // local position below is relative to that parent.
    engine::Object* copy = CopyModel(*original, object().Parent() ? object().Parent() : &object());
    copy->transform().SetLocalPosition(pointShowHero);
    Modules::SetLayer(copy, "Vex-Hero", true);
    copy->transform().SetLocalScale(scaleShowHero);
    copy->transform().SetLocalEulerAngles(kFaceCamera);
    heroChooseShow = copy;
    auto* shown = copy->GetComponent<HeroController>();
    shown->SetupShowMenu(2);
    shown->CallAniMenu(shown->aniIdleMenu, 1, true);
    ShowBadge(iconHeroSale.get(), shown->iconSale);
    ShowNote(textNoteHero.get(), Described(AllLanguages::heroInfoHero, shown->noteHero));
    ShowPrice(textValueHero.get(), shown->costHero, codeHeroChoose == Modules::codeHeroUse,
              Owned(Modules::listHeroUnlock, codeHeroChoose), valueOriginButBuyHero);
    // The catalogue index picks the voice, so audioHero has to keep the catalogue's order. A
    // missing clip, or volumeAction below 1, means silence. Opening the tab comes through here
    // too, so it also plays the voice.
    if (i >= audioHero.size() || !audioHero[i] || Modules::volumeAction < 1) return;
    if (auto* voice = object().GetComponent<engine::AudioSource>()) {
        voice->clip = audioHero[i];
        voice->Play();
    }
}

void PageConstructHero::LoadSkisChoose() {
    // This is the catalogue's own template, not a copy: its fields are read, and it is passed on
    // as the board to attach.
    engine::Object* board = SkisTemplate(codeSkisChoose);
    if (!board) return;
    auto* skis = board->GetComponent<SkisController>();
    // The board rides under the character on show, owned or not.
    auto* rider = heroChooseShow ? heroChooseShow->GetComponent<HeroController>() : nullptr;
    // The character copy is reused and moved to the boards' pose. With no character on show, only
    // the badge, note and price are updated.
    if (rider) {
        engine::Object& shown = *heroChooseShow;
        shown.transform().SetLocalPosition(pointShowSkis);
        shown.transform().SetLocalScale(scaleShowSkis);
        shown.transform().SetLocalEulerAngles(kBoardShowAngles);
        rider->mySkis = board;
        rider->SetupShowMenu(2);
        rider->CallAniMenu(rider->aniRunSkis, 1, true);
        // The same copy serves one board after another, so the previous board is taken off before
        // the new one is put on.
        Modules::RemoveModelUseItem(&shown, "Skis");
        Modules::SetModelUseItem(&shown, rider->codeBody, board, "Skis", true);
        // Set again after the board is attached, because LoadHeroChoose set the layer before this
        // board was part of the model.
        Modules::SetLayer(&shown, "Vex-Hero", true);
        for (const engine::Ref<engine::Object>& part : rider->listObjectHide)
            if (part) part->SetActive(false);
    }
    ShowBadge(iconSkisSale.get(), skis->iconSale);
    ShowNote(textNoteSkis.get(), Described(AllLanguages::heroInfoHoverboard, skis->noteSkis));
    ShowPrice(textValueSkis.get(), skis->costSkis, codeSkisChoose == Modules::codeSkisUse,
              Owned(Modules::listSkisUnlock, codeSkisChoose), valueOriginButBuySkis);
}

void PageConstructHero::ShowPrice(engine::UiText* text, float cost, bool chosen, bool owned, std::string& origin) {
    if (!text) return;
    // Tested before owned, because a chosen entry is normally owned as well and would otherwise
    // read as merely unlocked.
    if (chosen) {
        ShowCaption(text, AllLanguages::heroSelected);
    } else if (owned) {
        ShowCaption(text, AllLanguages::heroUnlocked);
    } else {
        UseLanguageFont(text, LanguageFont::A);
        // Rounded to a whole number, so 499.6 shows 500. It must stay plain digits, because the
        // buy button's handler parses this text to get the price.
        text->text = std::to_string(static_cast<long>(std::nearbyint(cost)));
    }
    // Saved even while a refusal is on show. If another entry is picked within that second, the
    // delayed hide then puts back the new entry's text and not the old one's.
    origin = text->text;
}

// Runs each frame, so the camera keeps up with a change of tab, canvas or window size.
void PageConstructHero::LateUpdate() { FitThumbCamera(); }

void PageConstructHero::FitThumbCamera() {
    engine::Camera* camera = cameraThum.get();
    // One camera serves both tabs: the boards' list when its panel is switched on, otherwise the
    // characters' list.
    engine::ScrollRect* scroll = panelBuySkis && panelBuySkis->ActiveSelf() ? scrollSkis.get() : scrollHero.get();
    if (!camera || !canvasPage || !scroll) return;
    const engine::Vec3 centre = canvasPage->transform().Position();
    camera->transform().SetPosition(centre - engine::Vec3{0, 0, kThumbDistance});
    camera->transform().SetRotation(engine::Quat());
    const float height = canvasPage->rect().height;
    // The angle at which the view is exactly as high as the canvas at kThumbDistance. For a height
    // of 1920 it is 2 * atan(960 / 10000), about 11 degrees.
    camera->fieldOfView = 2 * std::atan(height * 0.5f / kThumbDistance) * engine::kRadToDeg;
    // With the constants above the range is 8000 to 12000, so a model may reach 2000 in front of
    // the canvas or behind it before it is cut off.
    camera->nearClipPlane = kThumbDistance - kThumbDepth;
    camera->farClipPlane = kThumbDistance + kThumbDepth;
    engine::RectTransform* view = ViewOf(*scroll);
    const engine::Screen& screen = world().screen();
    // A window without width or height would make the divisions below fail, so the last clip
    // rectangle is kept.
    if (!view || screen.width <= 0 || screen.height <= 0) return;
    const engine::UiRect b = view->ScreenBounds();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // The clip rectangle is in fractions of the window: a view starting at 108 and 864 wide in a
    // 1080 window gives 0.1 and 0.8. It cuts off models that have scrolled out of the list's view.
    camera->clipRect = {b.x / w, b.y / h, b.width / w, b.height / h};
}

}  // namespace trombel
