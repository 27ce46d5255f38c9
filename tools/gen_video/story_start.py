import story_meadow


class Story(story_meadow.Story):
    NAME = "start"
