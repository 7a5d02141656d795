# SPDX-License-Identifier: GPL-3.0-or-later
# What a person sees of the project around the programs, the same in every package: the
# programs' and the whole package's names, the publisher, the copyright line and the licence.
# The version is the project's (PROJECT_VERSION); everything that shows one takes it from there.
set(VESTREL_TITLE "Азбука Морзе и сигнальные флаги")
set(VESTREL_VESTREL_NAME "Азбука Морзе")
set(VESTREL_PENNARD_NAME "Сигнальные флаги")
set(VESTREL_PUBLISHER "Разработчики vestrel")
set(VESTREL_EMAIL vestrel@example.org CACHE STRING "The publisher's e-mail address")
set(VESTREL_CONTACT "${VESTREL_PUBLISHER} <${VESTREL_EMAIL}>") # the Debian package's maintainer
set(VESTREL_COPYRIGHT_YEARS 2026)
set(VESTREL_COPYRIGHT "© ${VESTREL_COPYRIGHT_YEARS} ${VESTREL_PUBLISHER}")
set(VESTREL_LICENSE GPL-3.0-or-later)
set(VESTREL_RELEASE_DATE 2026-12-21) # the day this PROJECT_VERSION was released
# What each program is, as its shortcuts' tips say.
set(VESTREL_VESTREL_COMMENT "Тренажёр азбуки Морзе: расшифровка и кодирование слов")
set(VESTREL_PENNARD_COMMENT "Доска морских сигнальных флагов")
