# Fails unless the library's dynamic symbol table defines every native method
# the host classes declare (and JNI_OnLoad).
set(expected
  JNI_OnLoad
  Java_game_donkey_host_HostActivity_onInterstitialAdClosed
  Java_game_donkey_host_HostNatives_SendFirebaseToken
  Java_game_donkey_host_HostNatives_LoadNotificationScene
  Java_game_donkey_host_HostNatives_sendRecordedAudioPath
  Java_game_donkey_host_HostNatives_updateSongData
  Java_game_donkey_host_HostNatives_getNextSong
  Java_game_donkey_host_HostNatives_updateSongTitle
  Java_game_donkey_host_HostNatives_decreaseBGMForBroadCastingAudio
  Java_game_donkey_host_HostNatives_increaseBGMForBroadCastingAudioCompleted
  Java_game_donkey_host_HostNatives_isInterstitialReady
  Java_game_donkey_host_HostNatives_isBannerAdIsReady
  Java_game_donkey_host_HostEngine_start
  Java_game_donkey_host_HostEngine_step
  Java_game_donkey_host_HostEngine_pause
  Java_game_donkey_host_HostEngine_resume
  Java_game_donkey_host_HostEngine_touchesBegan
  Java_game_donkey_host_HostEngine_touchesMoved
  Java_game_donkey_host_HostEngine_touchesEnded
  Java_game_donkey_host_HostEngine_touchesCancelled
  Java_game_donkey_host_HostEngine_keyPressed
  Java_game_donkey_host_HostEngine_keyReleased
  Java_game_donkey_host_HostEngine_insertText
  Java_game_donkey_host_HostEngine_deleteBackward
  Java_game_donkey_host_HostEngine_surfaceChanged
  Java_game_donkey_host_HostEngine_end
  Java_game_donkey_host_HostEngine_setLogFile
  Java_game_donkey_host_HostAutoplay_open
  Java_game_donkey_host_HostAutoplay_poll
  Java_game_donkey_host_HostAutoplay_isDone
  Java_game_donkey_host_HostAutoplay_isOver
  Java_game_donkey_host_HostAutoplay_result)

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
set(missing "")
foreach(name IN LISTS expected)
  if(NOT symbols MATCHES " T ${name}\n")
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not exported by ${LIBRARY}: ${missing}")
endif()
list(LENGTH expected count)
message(STATUS "all ${count} host entry points exported")
