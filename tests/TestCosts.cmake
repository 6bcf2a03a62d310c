# Read by ctest after the suites have listed their tests: the tests that take longest
# (seconds of a sanitizer run, on eight cores) get that as their COST, and ctest starts
# them first, so a parallel run does not end with one long test running alone on an
# otherwise idle machine (a test of a parameterised suite is named with its parameter, as
# ctest lists it). Every other test is ordered by the time ctest measured for it
# in the build folder's last run, or comes after these in a fresh one. A name that is no
# longer a test is passed over; the list wants a look when the slowest tests change.
foreach(entry
    "325 WindowPlayThrough.FirstLaunchWithTheMouse"
    "150 BotRace.TheSameSeedAndInputGiveTheSameRace"
    "141 LevelTable/TrackRace.WithThePlayerHeldStillABotWinsAndTheSameSeedGivesTheSameRace/Level_10  # GetParam() = 10"
    "76 HomeTest.FirstLaunchRacesWinsGoesHomeLosesAndTriesAgain"
    "54 LevelTable/TrackRace.AScriptedPlayerThatWinsEndsTheRaceInItsFavourWithTheBotsRacing/Level_10  # GetParam() = 10"
    "45 PopupsThroughALoss.ABuffTakenOrDeclinedAsTheConnectionDropsLeadsToTheRaceOnce"
    "42 InRaceFromTheFirstScene.LeavingDuringTheIntroLeavesNothingOfTheScreenOverTheLoading"
    "35 Play/FlakyNetwork.EveryWayOnAndEveryRewardHolds/Seeds3to3  # GetParam() = 2"
    "30 PopupsThroughALoss.TheDoublingOfTheFinishGameWheelIsStoredThroughALoss"
    "28 Play/FlakyNetwork.EveryWayOnAndEveryRewardHolds/Seeds2to2  # GetParam() = 1"
    "26 Play/FlakyNetwork.EveryWayOnAndEveryRewardHolds/Seeds1to1  # GetParam() = 0"
    "26 Play/FlakyNetwork.EveryWayOnAndEveryRewardHolds/Seeds4to4  # GetParam() = 3"
    "22 PopupsThroughALoss.ANewSkinPopupWhoseCloseBeganStillOpensTheWheel"
    "48 BuffPopups.OneChoicePerOffer"
    "45 BuffPopups.ABuffTakenWithTheAdWatchedOrFailedIsStoredReportedAndStartsTheRace"
    "44 SceneLeak.HomeRaceRoundTripsLeaveNothingBehind"
    "44 WonRaceReward.NewSkinThenTheFreeSpinThenHomeWhereTheWonGoldBuysASkin"
    "43 PlayThrough.FirstLaunchToSecondLaunch"
    "43 LevelTable/TrackRace.WithThePlayerHeldStillABotWinsAndTheSameSeedGivesTheSameRace/Level_2  # GetParam() = 2"
    "43 LevelTable/TrackRace.WithThePlayerHeldStillABotWinsAndTheSameSeedGivesTheSameRace/Level_1  # GetParam() = 1"
    "40 BuffPopups.NoThanksAfterALossLeadsToTryAgainOrHome"
    "34 LevelTable/TrackNavMesh.EveryBotReachesEachOfItsLaneStartsLaneEndsAndItsFinishPoint/Level_6  # GetParam() = 6"
    "28 LevelTable/TrackNavMesh.EveryBotReachesEachOfItsLaneStartsLaneEndsAndItsFinishPoint/Level_4  # GetParam() = 4"
    "28 LevelTable/TrackNavMesh.EveryBotReachesEachOfItsLaneStartsLaneEndsAndItsFinishPoint/Level_8  # GetParam() = 8"
    "25 BotRunRules.EachRuleInItsOrderAgainstItsNeighbours"
    "25 LevelTable/TrackNavMesh.EveryBotReachesEachOfItsLaneStartsLaneEndsAndItsFinishPoint/Level_10  # GetParam() = 10"
    "24 LevelTable/TrackNavMesh.EveryBotReachesEachOfItsLaneStartsLaneEndsAndItsFinishPoint/Level_7  # GetParam() = 7"
    "24 Watchdog.ExactlyOneWatchdogRunsHoweverTheNoNetworkPopupGoes"
    "22 FirstTrack.ThePlayerCrossesEveryGroundByLaneSpringAndSlideAndWins"
    "21 AdsReload.BannerFailuresFromSeveralCallersShareOneLoopPerKind"
    "21 LevelTable/TrackNavMesh.EveryBotReachesEachOfItsLaneStartsLaneEndsAndItsFinishPoint/Level_5  # GetParam() = 5"
    "20 LevelTable/TrackNavMesh.EveryBotReachesEachOfItsLaneStartsLaneEndsAndItsFinishPoint/Level_9  # GetParam() = 9")
  string(FIND "${entry}" " " at)
  string(SUBSTRING "${entry}" 0 ${at} cost)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${entry}" ${at} -1 name)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()
