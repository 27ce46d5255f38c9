import story_meadow


class Story(story_meadow.Story):
    NAME = "story_w3"
