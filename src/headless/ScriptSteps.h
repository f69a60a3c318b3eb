#pragma once
#include "headless/ScriptVerb.h"

// What each command of the session language does: the `run` column of scriptVerbs(). The
// words they get have passed the row's check.
namespace zt::script_steps {

// Commands that act on the game (ScriptActions.cpp).
StepResult scene(ScriptRunner& r, const ScriptWords& a);
StepResult wait(ScriptRunner& r, const ScriptWords& a);
StepResult frames(ScriptRunner& r, const ScriptWords& a);
StepResult click(ScriptRunner& r, const ScriptWords& a);
StepResult aim(ScriptRunner& r, const ScriptWords& a);
StepResult fire(ScriptRunner& r, const ScriptWords& a);
StepResult changeWeapon(ScriptRunner& r, const ScriptWords& a);
StepResult scope(ScriptRunner& r, const ScriptWords& a);
StepResult storeSet(ScriptRunner& r, const ScriptWords& a);
StepResult storeClear(ScriptRunner& r, const ScriptWords& a);
StepResult adsSetting(ScriptRunner& r, const ScriptWords& a);
StepResult adsHold(ScriptRunner& r, const ScriptWords& a);
StepResult adsEnd(ScriptRunner& r, const ScriptWords& a);
StepResult adsPlacement(ScriptRunner& r, const ScriptWords& a);
StepResult screenshot(ScriptRunner& r, const ScriptWords& a);
StepResult restart(ScriptRunner& r, const ScriptWords& a);
StepResult waitUntil(ScriptRunner& r, const ScriptWords& a);

// Expectations: they look at the game and change nothing in it (ScriptExpectations.cpp).
StepResult expectScene(ScriptRunner& r, const ScriptWords& a);
StepResult expectText(ScriptRunner& r, const ScriptWords& a);
StepResult expectActive(ScriptRunner& r, const ScriptWords& a);
StepResult expectStore(ScriptRunner& r, const ScriptWords& a);
StepResult expectSaved(ScriptRunner& r, const ScriptWords& a);
StepResult expectCount(ScriptRunner& r, const ScriptWords& a);
StepResult expectPlayed(ScriptRunner& r, const ScriptWords& a);
StepResult expectTimescale(ScriptRunner& r, const ScriptWords& a);
StepResult expectNotPlayed(ScriptRunner& r, const ScriptWords& a);
StepResult expectAd(ScriptRunner& r, const ScriptWords& a);
StepResult expectEnabled(ScriptRunner& r, const ScriptWords& a);
StepResult expectValue(ScriptRunner& r, const ScriptWords& a);
StepResult expectVolume(ScriptRunner& r, const ScriptWords& a);
StepResult expectQuit(ScriptRunner& r, const ScriptWords& a);
StepResult expectOpened(ScriptRunner& r, const ScriptWords& a);

} // namespace zt::script_steps
